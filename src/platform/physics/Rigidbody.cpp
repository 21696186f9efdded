/*
 * Keeps a body's settings in its own fields and passes changes on to the physics world once there
 * is one. Until the first OnEnable world_ is null: settings are just stored, and velocities and
 * instant forces gather in the pending values. Setters that notify the world write the field
 * first, because the call names the body and not the new value. OnDisable leaves world_ set, so
 * WorldImpl also receives calls for a body it has already removed.
 */
#include "platform/physics/Rigidbody.h"

#include <cmath>

#include "platform/log/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/internal/Finite.h"
#include "platform/physics/internal/WorldImpl.h"
#include "platform/scene/SceneObject.h"

namespace engine {

void Rigidbody::SetMass(float mass) {
  // Zero is refused as well as negatives because AddForce divides by the mass.
  if (!std::isfinite(mass) || mass <= 0) {
    LogWarning("mass {} of '{}' refused; keeping {}", mass, Name(), mass_);
    return;
  }
  mass_ = mass;
  if (world_) world_->impl_->RigidbodySettingsChanged(*this);
}

void Rigidbody::SetUseGravity(bool useGravity) {
  useGravity_ = useGravity;
  if (world_) world_->impl_->RigidbodySettingsChanged(*this);
}

void Rigidbody::SetIsKinematic(bool kinematic) {
  // Setting the mode it already has must not reach the world as a switch.
  if (kinematic_ == kinematic) return;
  kinematic_ = kinematic;
  if (world_) world_->impl_->RigidbodyKinematicChanged(*this);
}

void Rigidbody::SetInterpolation(RigidbodyInterpolation interpolation) {
  interpolation_ = interpolation;
}

void Rigidbody::SetContinuousCollision(bool continuous) {
  continuous_ = continuous;
  if (world_) world_->impl_->RigidbodySettingsChanged(*this);
}

glm::vec3 Rigidbody::Velocity() const {
  if (world_) return world_->impl_->Velocity(*this);
  // A kinematic body reads as at rest here even when a velocity is pending; the pending one is
  // kept for when it turns dynamic.
  return kinematic_ ? glm::vec3(0.0f) : pendingVelocity_.value_or(glm::vec3(0.0f));
}

void Rigidbody::SetVelocity(const glm::vec3& velocity) {
  // One NaN or infinite component refuses the whole vector, so the earlier velocity stays.
  if (!Finite(velocity)) {
    LogWarning("velocity of '{}' is not finite; ignored", Name());
    return;
  }
  if (world_) {
    world_->impl_->SetVelocity(*this, velocity);
  } else {
    pendingVelocity_ = velocity;
  }
}

glm::vec3 Rigidbody::AngularVelocity() const {
  if (world_) return world_->impl_->AngularVelocity(*this);
  return kinematic_ ? glm::vec3(0.0f) : pendingAngularVelocity_.value_or(glm::vec3(0.0f));
}

void Rigidbody::SetAngularVelocity(const glm::vec3& velocity) {
  if (!Finite(velocity)) {
    LogWarning("angular velocity of '{}' is not finite; ignored", Name());
    return;
  }
  if (world_) {
    world_->impl_->SetAngularVelocity(*this, velocity);
  } else {
    pendingAngularVelocity_ = velocity;
  }
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
  if (!Finite(force)) {
    LogWarning("force on '{}' is not finite; ignored", Name());
    return;
  }
  if (world_) {
    // The null pointer means no point of application was given; AddForceAtPosition passes its
    // point through the same call.
    world_->impl_->AddForce(*this, force, nullptr, mode);
  } else if (!kinematic_ && (mode == ForceMode::Impulse || mode == ForceMode::VelocityChange)) {
    // An impulse of 6 on a mass of 2 adds 3 metres per second. The mass is the one set at this
    // moment; a later SetMass does not rescale what is pending.
    const glm::vec3 change = mode == ForceMode::Impulse ? force / mass_ : force;
    // Adds to what is pending, so several calls before registration sum up, whereas SetVelocity
    // replaces it.
    pendingVelocity_ = pendingVelocity_.value_or(glm::vec3(0.0f)) + change;
  }
}

void Rigidbody::AddForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint,
                                   ForceMode mode) {
  if (!Finite(force) || !Finite(worldPoint)) {
    LogWarning("force on '{}' is not finite; ignored", Name());
    return;
  }
  if (world_) world_->impl_->AddForce(*this, force, &worldPoint, mode);
}

void Rigidbody::AddTorque(const glm::vec3& torque, ForceMode mode) {
  if (!Finite(torque)) {
    LogWarning("torque on '{}' is not finite; ignored", Name());
    return;
  }
  if (world_) world_->impl_->AddTorque(*this, torque, mode);
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
  constraints_ = constraints;
  if (world_) world_->impl_->RigidbodySettingsChanged(*this);
}

void Rigidbody::SetDrag(float drag) {
  // Unlike the mass, zero is allowed and means no decay.
  if (!std::isfinite(drag) || drag < 0) {
    LogWarning("drag {} of '{}' refused; keeping {}", drag, Name(), drag_);
    return;
  }
  drag_ = drag;
  if (world_) world_->impl_->RigidbodySettingsChanged(*this);
}

void Rigidbody::SetAngularDrag(float angularDrag) {
  if (!std::isfinite(angularDrag) || angularDrag < 0) {
    LogWarning("angular drag {} of '{}' refused; keeping {}", angularDrag, Name(), angularDrag_);
    return;
  }
  angularDrag_ = angularDrag;
  if (world_) world_->impl_->RigidbodySettingsChanged(*this);
}

bool Rigidbody::IsSleeping() const {
  // A body that has never been enabled counts as awake.
  return world_ && world_->impl_->IsSleeping(*this);
}

void Rigidbody::Sleep() {
  if (world_) world_->impl_->Sleep(*this);
}

void Rigidbody::WakeUp() {
  if (world_) world_->impl_->WakeUp(*this);
}

glm::vec3 Rigidbody::RenderPosition() const {
  glm::vec3 position;
  glm::quat rotation;
  // RenderPose fills both values and returns whether it had a pose to give; when it had none, the
  // object's own transform is used. RenderRotation works the same way, so the two agree on the
  // source.
  if (world_ && world_->impl_->RenderPose(*this, position, rotation)) return position;
  return GetTransform().Position();
}

glm::quat Rigidbody::RenderRotation() const {
  glm::vec3 position;
  glm::quat rotation;
  if (world_ && world_->impl_->RenderPose(*this, position, rotation)) return rotation;
  return GetTransform().Rotation();
}

void Rigidbody::OnEnable() {
  // Looked up at each enabling; Of makes the world if this is the first thing in the scene to need
  // it.
  world_ = &PhysicsWorld::Of(GetScene());
  world_->impl_->AddRigidbody(*this);
}

void Rigidbody::OnDisable() {
  if (world_) world_->impl_->RemoveRigidbody(*this);
}

}  // namespace engine
