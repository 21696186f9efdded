#pragma once
// Base of every collider: a shape on a scene object that takes part in physics.
//
// A collider belongs to the nearest enabled Rigidbody on its object or above it, and moves with
// that body. Without one it is static: it stays where its object is, and when a script moves the
// object the collider is moved there at the next physics step (a jump, without velocity: give
// moving platforms a kinematic Rigidbody so that they push what they touch).
//
// A trigger collider takes part in no collision response; it reports OnTriggerEnter and
// OnTriggerExit instead. Pairs are reported only when at least one side is part of a Rigidbody
// (kinematic or dynamic), and contacts only when at least one side is dynamic.
//
// The collider registers with its scene's PhysicsWorld when enabled and leaves it when disabled,
// deactivated or destroyed; leaving a trigger that way delivers its exits at once (see
// PhysicsWorld.h for who receives the hooks). Shape sizes and the object's scale are read when the
// shape is built: on registration, on a change of a shape property, and when the physics step sees
// that the object's world scale changed.

#include <vector>

#include "platform/physics/ColliderShape.h"
#include "platform/render/Bounds.h"
#include "platform/scene/Component.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;

class Collider : public Component {
 public:
  bool IsTrigger() const { return trigger_; }
  // Switching a trigger off delivers the exits of everything inside it.
  void SetIsTrigger(bool trigger);

  // Surface response, combined with the other collider's by multiplying. A body with several
  // colliders uses those of the first one registered.
  float Friction() const { return friction_; }
  void SetFriction(float friction);
  float Bounciness() const { return bounciness_; }
  void SetBounciness(float bounciness);

  // Where the collider is now, from its object's current transform.
  Bounds WorldBounds() const;
  // The enabled Rigidbody this collider moves with, or none when it is static.
  Rigidbody* AttachedRigidbody() const;

  // The pieces of the collider in its object's local space, before the object's scale.
  virtual void AppendShapes(std::vector<ColliderShape>& out) const = 0;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  Collider() = default;
  // Called by the concrete colliders when a size or centre changes.
  void ShapeChanged();

 private:
  PhysicsWorld* world_ = nullptr;  // the scene's world, which outlives every component in it
  float friction_ = 0.5f;
  float bounciness_ = 0.0f;
  bool trigger_ = false;
};

}  // namespace engine
