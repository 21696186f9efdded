#pragma once
// What the physics world keeps for each registered collider and for each Bullet object it made.
// Internal to the physics sources.

#include <cstdint>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/scene/Ref.h"

namespace engine::physics_detail {

// Closer than this counts as touching: bodies at rest sit at a distance of about zero, and
// Bullet keeps points at small positive distances in its manifolds.
inline constexpr float kTouchTolerance = 0.001f;

enum class BodyKind { Static, Trigger, Rigid };
struct Body;

// A registered collider.
struct ColliderEntry {
  EntityId collider;
  EntityId object;
  std::uint64_t seq = 0;  // registration order: fixes the order of pairs and query results
  Body* body = nullptr;   // the Bullet object its shape is part of; none while it leaves
  bool trigger = false;
  glm::vec3 scale{1.0f};  // the object's world scale its shape was built with
};

// One Bullet collision object: a Rigidbody with its solid colliders, or one static or trigger
// collider.
struct Body {
  BodyKind kind = BodyKind::Static;
  std::uint64_t seq = 0;
  EntityId object;     // whose transform it reads or writes
  EntityId rigidbody;  // Rigid: its Rigidbody; Trigger: the one it rides on, if any
  std::vector<ColliderEntry*> members;  // in registration order
  std::vector<EntityId> childCollider;  // shape child index -> collider
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::unique_ptr<btCollisionObject> bullet;
  btRigidBody* rigid = nullptr;  // the same object, for Rigid
  float innerRadius = 0;
  int layer = 0;
  bool kinematic = false;  // as Bullet has it now
  bool inWorld = false;
  bool fresh = true;  // pose not yet taken from the object
  bool shapeDirty = true;
  bool modeDirty = false;  // kinematic switch waiting
  bool readd = false;      // filtering changed: its pairs must be found afresh
  bool dead = false;
  bool queued = false;     // its objects may have moved: to be looked at in the next step
  bool wroteBack = false;  // dynamic: its pose was written into its object in this step
  // The objects whose placement it reads (Transform::Watch): its own, and for a Rigid one those
  // of its colliders.
  EntityId watchedOwn;
  std::vector<EntityId> watchedMembers;
  bool wasActive = false;        // awake when the step began
  glm::mat4 seenMatrix{0.0f};    // static and trigger: the object's world matrix last used
  glm::vec3 seenPosition{0.0f};  // rigid: the object's pose as last written or read
  glm::quat seenRotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 previousPosition{0.0f}, currentPosition{0.0f};  // the last two steps, for drawing
  glm::quat previousRotation{1.0f, 0.0f, 0.0f, 0.0f}, currentRotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 stepVelocity{0.0f};  // dynamic: velocity as the step began

  bool Dynamic() const { return kind == BodyKind::Rigid && !kinematic; }
  ColliderEntry* ColliderForChild(int child) const;
  // Rigid: simulated again from now, even after falling below the simulation floor.
  void Wake();
};

inline Body* BodyOf(const btCollisionObject* object) {
  return object ? static_cast<Body*>(object->getUserPointer()) : nullptr;
}

inline Body* BodyOf(const btBroadphaseProxy* proxy) {
  return proxy ? BodyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject)) : nullptr;
}

}  // namespace engine::physics_detail
