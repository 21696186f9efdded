#pragma once
// A hinge: holds this object's Rigidbody to a connected body (or to the world) so that it only
// turns about one axis through the anchor.
//
// Anchor and axis are in this object's local space. The connected anchor is in the connected
// body's local space, or in world space when there is no connected body; with the automatic
// anchor on (the default) it is set, when the joint is made, to wherever the anchor then is.
// The joint is made once this object has an enabled Rigidbody and the connected body (if any) is
// enabled, and it is undone when either leaves the world or the joint is disabled or destroyed;
// the connected bodies do not collide with each other.

#include <glm/glm.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;
namespace physics_detail {
class Joints;
}  // namespace physics_detail

struct JointLimits {
  float min = 0.0f;  // degrees, -180..180
  float max = 0.0f;
};

struct JointSpring {
  float spring = 0.0f;          // newton metres per radian towards the target
  float damper = 0.0f;          // newton metre seconds per radian
  float targetPosition = 0.0f;  // degrees
};

class HingeJoint final : public Component {
 public:
  Rigidbody* ConnectedBody() const { return connectedBody_.Get(); }
  // None holds the body to the world.
  void SetConnectedBody(Rigidbody* body);

  const glm::vec3& Anchor() const { return anchor_; }
  void SetAnchor(const glm::vec3& anchor);
  const glm::vec3& Axis() const { return axis_; }
  // Must not be zero.
  void SetAxis(const glm::vec3& axis);
  bool AutoConfigureConnectedAnchor() const { return autoConnectedAnchor_; }
  void SetAutoConfigureConnectedAnchor(bool automatic);
  const glm::vec3& ConnectedAnchor() const { return connectedAnchor_; }
  void SetConnectedAnchor(const glm::vec3& anchor);

  bool UseLimits() const { return useLimits_; }
  void SetUseLimits(bool useLimits);
  const JointLimits& Limits() const { return limits_; }
  void SetLimits(const JointLimits& limits);

  bool UseSpring() const { return useSpring_; }
  void SetUseSpring(bool useSpring);
  const JointSpring& Spring() const { return spring_; }
  void SetSpring(const JointSpring& spring);

  // Degrees this body has turned about the axis since the joint was made, relative to the
  // connected body (or the world); 0 while the joint is not made.
  float Angle() const;
  // Whether the joint currently holds the bodies.
  bool Holding() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class physics_detail::Joints;
  void Changed(bool rebuild);

  PhysicsWorld* world_ = nullptr;  // the scene's world, which outlives every component in it
  Ref<Rigidbody> connectedBody_;
  glm::vec3 anchor_{0.0f};
  glm::vec3 axis_{1.0f, 0.0f, 0.0f};
  glm::vec3 connectedAnchor_{0.0f};
  JointLimits limits_;
  JointSpring spring_;
  bool autoConnectedAnchor_ = true;
  bool useLimits_ = false;
  bool useSpring_ = false;
};

}  // namespace engine
