#pragma once
// The Bullet side of PhysicsWorld: bodies, pairs, hooks, queries and joints. Internal to the
// physics sources, which alone see Bullet's headers; game code reaches physics through the public
// headers of platform/physics.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>
#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RaycastHit.h"
#include "platform/scene/Ref.h"

namespace engine {
class Collider;
class Component;
class HingeJoint;
class Rigidbody;
class Scene;
class SceneObject;
enum class ForceMode;
}  // namespace engine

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
  Body* body = nullptr;   // the Bullet object its shape is part of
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
  bool wasActive = false;        // awake when the step began
  glm::mat4 seenMatrix{0.0f};    // static and trigger: the object's world matrix last used
  glm::vec3 seenPosition{0.0f};  // rigid: the object's pose as last written or read
  glm::quat seenRotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 previousPosition{0.0f}, currentPosition{0.0f};  // the last two steps, for drawing
  glm::quat previousRotation{1.0f, 0.0f, 0.0f, 0.0f}, currentRotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 stepVelocity{0.0f};  // dynamic: velocity as the step began

  bool Dynamic() const { return kind == BodyKind::Rigid && !kinematic; }
  ColliderEntry* ColliderForChild(int child) const;
};

struct JointEntry {
  EntityId joint;
  EntityId object;
  std::unique_ptr<btGeneric6DofSpring2Constraint> constraint;
  Body* own = nullptr;
  Body* connected = nullptr;  // none: held to the world
  bool dirty = true;          // to be made afresh
  bool removed = false;
  bool warned = false;
};

// Two colliders touching after a step, ordered by registration.
struct Touch {
  std::uint64_t seqA = 0, seqB = 0;
  EntityId a, b;
  bool triggerA = false, triggerB = false;
  float distance = 0;
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};  // from b towards a
  glm::vec3 velocityA{0.0f}, velocityB{0.0f};
  bool Trigger() const { return triggerA || triggerB; }
};

struct PhysicsEvent {
  enum class Kind { Enter, Exit, Contact };
  Kind kind = Kind::Enter;
  Touch touch;
};

// Bullet's world, letting us tell the contacts that continuous collision made for this step.
class SweptWorld final : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
  // Sorted, for IsPredictive; call after each step.
  void NotePredictive();
  bool IsPredictive(const btPersistentManifold* manifold) const;

 private:
  std::vector<const btPersistentManifold*> predictive_;
};

class WorldImpl {
 public:
  explicit WorldImpl(Scene& scene);
  ~WorldImpl();
  WorldImpl(const WorldImpl&) = delete;
  WorldImpl& operator=(const WorldImpl&) = delete;

  // Colliders.
  void AddCollider(Collider& collider);
  void RemoveCollider(Collider& collider);
  void ColliderShapeChanged(Collider& collider);
  void ColliderTriggerChanged(Collider& collider);
  void ColliderMaterialChanged(Collider& collider);

  // Rigid bodies.
  void AddRigidbody(Rigidbody& body);
  void RemoveRigidbody(Rigidbody& body);
  void RigidbodySettingsChanged(Rigidbody& body);
  void RigidbodyKinematicChanged(Rigidbody& body);
  glm::vec3 Velocity(const Rigidbody& body) const;
  void SetVelocity(Rigidbody& body, const glm::vec3& velocity);
  glm::vec3 AngularVelocity(const Rigidbody& body) const;
  void SetAngularVelocity(Rigidbody& body, const glm::vec3& velocity);
  void AddForce(Rigidbody& body, const glm::vec3& force, const glm::vec3* worldPoint,
                ForceMode mode);
  void AddTorque(Rigidbody& body, const glm::vec3& torque, ForceMode mode);
  bool IsSleeping(const Rigidbody& body) const;
  void Sleep(Rigidbody& body);
  void WakeUp(Rigidbody& body);
  // False when the object's own pose is what should be drawn.
  bool RenderPose(const Rigidbody& body, glm::vec3& position, glm::quat& rotation) const;

  // Joints.
  void AddJoint(HingeJoint& joint);
  void RemoveJoint(HingeJoint& joint);
  void JointChanged(HingeJoint& joint, bool rebuild);
  float JointAngle(const HingeJoint& joint) const;
  bool JointHolding(const HingeJoint& joint) const;

  // The world.
  glm::vec3 Gravity() const;
  void SetGravity(const glm::vec3& gravity);
  void SetLayersCollide(int a, int b, bool collide);
  bool LayersCollide(int a, int b) const;
  float SimulationFloor() const { return floor_; }
  void SetSimulationFloor(float height) { floor_ = height; }
  std::optional<RaycastHit> Cast(const glm::vec3& from, const glm::vec3& to,
                                 std::uint32_t layerMask, QueryTriggers triggers);
  std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius,
                                       std::uint32_t layerMask, QueryTriggers triggers);
  void Step(float seconds);
  bool Stepping() const { return locked_; }
  std::uint64_t StepCount() const { return steps_; }

  // Whether Bullet should look at the pair at all.
  bool ShouldCollide(const Body& a, const Body& b) const;
  // Whether a query with this mask reports the collider.
  bool InMask(const ColliderEntry& entry, std::uint32_t layerMask) const;
  Collider* ColliderOf(EntityId id) const;

 private:
  SceneObject* ObjectOf(EntityId id) const;
  Rigidbody* RigidbodyOf(EntityId id) const;
  ColliderEntry* FindCollider(const Collider& collider) const;
  Body* FindRigid(const Rigidbody& body) const;
  JointEntry* FindJoint(const HingeJoint& joint) const;
  Body* NearestRigid(const SceneObject& object) const;

  Body& NewBody(BodyKind kind, EntityId object);
  void Attach(ColliderEntry& entry, Body* rigid);
  void Detach(ColliderEntry& entry);
  void Kill(Body& body);

  // Applying what was asked for; never while locked.
  void Flush();
  void Rebuild(Body& body);
  void ApplyMode(Body& body);
  void ApplyMass(Body& body);
  void ApplySettings(Body& body);
  void ApplyMaterial(Body& body);
  void AddToWorld(Body& body);
  void RemoveFromWorld(Body& body);
  void TakePose(Body& body, const SceneObject& object);
  void Wake(Body& body);
  bool ScaleChanged(const Body& body) const;
  void WakeAround(const btCollisionObject& object);
  void MakeConstraint(JointEntry& joint);
  void ApplyJointSettings(JointEntry& joint, const HingeJoint& component);
  void DropConstraint(JointEntry& joint);

  // The step.
  void SyncFromScene();
  void WriteBack();
  void FindEvents();
  glm::vec3 ContactVelocity(const Body& body) const;
  void DropPairs(std::uint64_t seq, bool deliverExits);
  void RunDelivery();
  void Deliver(const PhysicsEvent& event);
  template <class Call>
  void Notify(Collider& collider, const Call& call);
  template <class Call>
  void NotifyObject(SceneObject& object, const Call& call);

  Scene* scene_;
  std::unique_ptr<btOverlapFilterCallback> filter_;  // outlives the pair cache that calls it
  std::unique_ptr<btDefaultCollisionConfiguration> config_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btBroadphaseInterface> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<SweptWorld> world_;
  std::unique_ptr<btEmptyShape> emptyShape_;
  std::unique_ptr<btRigidBody> worldAnchor_;  // what a joint without a connected body holds to

  std::vector<std::unique_ptr<Body>> bodies_;              // in creation order
  std::vector<std::unique_ptr<ColliderEntry>> colliders_;  // in registration order
  std::unordered_map<EntityId, ColliderEntry*> colliderById_;
  std::unordered_map<EntityId, Body*> rigidById_;
  std::vector<std::unique_ptr<JointEntry>> joints_;
  std::vector<Touch> touching_;  // after the last step, sorted by pair
  std::vector<PhysicsEvent> pending_;

  std::array<std::uint32_t, PhysicsWorld::kLayerCount> layerMasks_;
  glm::vec3 gravity_{0.0f, -9.81f, 0.0f};
  float floor_;
  std::uint64_t nextSeq_ = 0;
  std::uint64_t steps_ = 0;
  bool locked_ = false;
  bool delivering_ = false;
  bool anyDead_ = false;
};

}  // namespace engine::physics_detail
