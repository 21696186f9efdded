#pragma once
// A rigid body: makes its object and the colliders on it and below it move as one solid.
//
// Dynamic bodies are moved by the simulation and write their pose into their object's transform
// after every physics step (in world space, so also under a parent); a script that moves the
// object between steps teleports the body there, keeping its velocity. Kinematic bodies are not
// simulated: they follow their object's transform at every step, and push dynamic bodies with the
// velocity that movement implies. The centre of mass is the object's origin; colliders on
// objects below keep the place relative to the body that they had when its shape was built.
//
// Registration happens in OnEnable and OnDisable; a disabled or deactivated body leaves the world
// (its colliders become static) and comes back at rest. Changes asked for during a physics step
// or its callbacks take effect when the step ends; reading the body meanwhile shows the new
// settings.

#include <cstdint>
#include <optional>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/scene/Component.h"

namespace engine {

class PhysicsWorld;
namespace physics_detail {
class WorldImpl;
}  // namespace physics_detail

enum class ForceMode {
  Force,           // newtons, over the next physics step
  Acceleration,    // metres per second squared over the next step, whatever the mass
  Impulse,         // newton seconds, at once
  VelocityChange,  // metres per second, at once, whatever the mass
};

// Freezes motion along or about world axes; values combine with |.
enum class RigidbodyConstraints : std::uint32_t {
  None = 0,
  FreezePositionX = 1u << 1,
  FreezePositionY = 1u << 2,
  FreezePositionZ = 1u << 3,
  FreezeRotationX = 1u << 4,
  FreezeRotationY = 1u << 5,
  FreezeRotationZ = 1u << 6,
  FreezePosition = (1u << 1) | (1u << 2) | (1u << 3),
  FreezeRotation = (1u << 4) | (1u << 5) | (1u << 6),
  FreezeAll = FreezePosition | FreezeRotation,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<std::uint32_t>(a) |
                                           static_cast<std::uint32_t>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<std::uint32_t>(a) &
                                           static_cast<std::uint32_t>(b));
}
constexpr bool Any(RigidbodyConstraints c) {
  return c != RigidbodyConstraints::None;
}

enum class RigidbodyInterpolation {
  None,         // drawn where the last step left it
  Interpolate,  // drawn between its last two steps, smoothing frames that fall between steps
};

class Rigidbody final : public Component {
 public:
  float Mass() const { return mass_; }
  // Kilograms; must be positive.
  void SetMass(float mass);
  bool UseGravity() const { return useGravity_; }
  void SetUseGravity(bool useGravity);

  bool IsKinematic() const { return kinematic_; }
  // Switchable at any time. The body keeps its place; made dynamic, it starts at rest unless a
  // velocity is set (before the switch, while kinematic, or after it).
  void SetIsKinematic(bool kinematic);

  RigidbodyInterpolation Interpolation() const { return interpolation_; }
  void SetInterpolation(RigidbodyInterpolation interpolation);
  // Continuous collision detection: a fast body is swept between steps so that it never passes
  // through a thin collider. On by default; it costs only for bodies that move fast.
  bool ContinuousCollision() const { return continuous_; }
  void SetContinuousCollision(bool continuous);

  // World metres per second and radians per second. Setting either wakes the body.
  glm::vec3 Velocity() const;
  void SetVelocity(const glm::vec3& velocity);
  glm::vec3 AngularVelocity() const;
  void SetAngularVelocity(const glm::vec3& velocity);

  // Act on a dynamic body and wake it; on a kinematic one they are ignored. Forces act during the
  // next physics step only: add them in OnFixedStep to keep them acting.
  void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint,
                          ForceMode mode = ForceMode::Force);
  void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);

  RigidbodyConstraints Constraints() const { return constraints_; }
  // Frozen axes also lose their share of the current and of any later scripted velocity.
  void SetConstraints(RigidbodyConstraints constraints);

  // Velocity decays as e^(-drag * t), angular velocity as e^(-angularDrag * t); zero or more.
  float Drag() const { return drag_; }
  void SetDrag(float drag);
  float AngularDrag() const { return angularDrag_; }
  void SetAngularDrag(float angularDrag);

  // A dynamic body that stays nearly still for a while sleeps until something touches it, a
  // script changes its velocity or pose, or a force acts on it.
  bool IsSleeping() const;
  void Sleep();
  void WakeUp();

  // Where the renderer should draw the object: with interpolation, between the last two steps
  // by how far game time has run into the next one; without, the object's own pose.
  glm::vec3 RenderPosition() const;
  glm::quat RenderRotation() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class physics_detail::WorldImpl;

  PhysicsWorld* world_ = nullptr;  // the scene's world, which outlives every component in it
  // Velocities set while the body cannot take them (not registered, kinematic, or switching):
  // applied when it next becomes a simulated dynamic body.
  std::optional<glm::vec3> pendingVelocity_;
  std::optional<glm::vec3> pendingAngularVelocity_;
  float mass_ = 1.0f;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
  RigidbodyInterpolation interpolation_ = RigidbodyInterpolation::None;
  bool useGravity_ = true;
  bool kinematic_ = false;
  bool continuous_ = true;
};

}  // namespace engine
