/*
 * Holds a hinge's settings and passes them to the scene's physics world, which does the actual
 * joining. The setters check a value, store it and call Changed: with true for the bodies, anchors
 * and axis, which define where the joint sits, and with false for limits and spring. Refused
 * values leave the old ones in place.
 */
#include "platform/physics/HingeJoint.h"

#include <algorithm>
#include <cmath>

#include "platform/log/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/internal/Finite.h"
#include "platform/physics/internal/WorldImpl.h"

namespace engine {

void HingeJoint::SetConnectedBody(Rigidbody* body) {
  connectedBody_ = body;
  Changed(true);
}

void HingeJoint::SetAnchor(const glm::vec3& anchor) {
  if (!Finite(anchor)) {
    LogWarning("hinge anchor of '{}' is not finite; keeping the old one", Name());
    return;
  }
  anchor_ = anchor;
  Changed(true);
}

void HingeJoint::SetAxis(const glm::vec3& axis) {
  // The length test keeps normalize from dividing by nearly zero.
  if (!Finite(axis) || glm::length(axis) < 1e-6f) {
    LogWarning("hinge axis of '{}' must be a direction; keeping the old one", Name());
    return;
  }
  // Axis() returns the unit direction, not the vector given: (0, 2, 0) reads back as (0, 1, 0).
  axis_ = glm::normalize(axis);
  Changed(true);
}

void HingeJoint::SetAutoConfigureConnectedAnchor(bool automatic) {
  autoConnectedAnchor_ = automatic;
  Changed(true);
}

void HingeJoint::SetConnectedAnchor(const glm::vec3& anchor) {
  if (!Finite(anchor)) {
    LogWarning("hinge connected anchor of '{}' is not finite; keeping the old one", Name());
    return;
  }
  connectedAnchor_ = anchor;
  // While the automatic anchor is on, the value is just stored; switching that off later reports
  // the change.
  if (!autoConnectedAnchor_) Changed(true);
}

void HingeJoint::SetUseLimits(bool useLimits) {
  useLimits_ = useLimits;
  Changed(false);
}

void HingeJoint::SetLimits(const JointLimits& limits) {
  if (!std::isfinite(limits.min) || !std::isfinite(limits.max) || limits.min > limits.max) {
    LogWarning("hinge limits {}..{} of '{}' refused", limits.min, limits.max, Name());
    return;
  }
  // Clamping both ends keeps min at or below max: -270..90 becomes -180..90. Equal limits are
  // accepted.
  limits_ = {std::clamp(limits.min, -180.0f, 180.0f), std::clamp(limits.max, -180.0f, 180.0f)};
  Changed(false);
}

void HingeJoint::SetUseSpring(bool useSpring) {
  useSpring_ = useSpring;
  Changed(false);
}

void HingeJoint::SetSpring(const JointSpring& spring) {
  // Stiffness and damping may be zero but not negative; the target angle may have either sign.
  if (!std::isfinite(spring.spring) || spring.spring < 0 || !std::isfinite(spring.damper) ||
      spring.damper < 0 || !std::isfinite(spring.targetPosition)) {
    LogWarning("hinge spring of '{}' refused", Name());
    return;
  }
  spring_ = spring;
  Changed(false);
}

float HingeJoint::Angle() const {
  return world_ ? world_->impl_->JointAngle(*this) : 0.0f;
}

bool HingeJoint::Holding() const {
  return world_ && world_->impl_->JointHolding(*this);
}

void HingeJoint::OnEnable() {
  // The world is kept for the setters and queries, which go through this pointer.
  world_ = &PhysicsWorld::Of(GetScene());
  world_->impl_->AddJoint(*this);
}

void HingeJoint::OnDisable() {
  if (world_) world_->impl_->RemoveJoint(*this);
}

void HingeJoint::Changed(bool rebuild) {
  // Before the first OnEnable there is no world to tell, so a hinge can be fully set up first and
  // AddJoint then finds the stored values.
  if (world_) world_->impl_->JointChanged(*this, rebuild);
}

}  // namespace engine
