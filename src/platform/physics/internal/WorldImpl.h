#pragma once
// The Bullet side of PhysicsWorld: bodies, the step and the delivery of what it found, with the
// joints (Joints.h) and the queries (Queries.h) beside it. Internal to the physics sources, which
// alone see Bullet's headers; game code reaches physics through the public headers of
// platform/physics.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/internal/Body.h"
#include "platform/physics/internal/Joints.h"
#include "platform/physics/internal/PairTracker.h"
#include "platform/physics/internal/SweptWorld.h"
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
  // The Bullet body of a registered Rigidbody; none for one not registered.
  Body* FindRigid(const Rigidbody& body) const;

 private:
  SceneObject* ObjectOf(EntityId id) const;
  Rigidbody* RigidbodyOf(EntityId id) const;
  ColliderEntry* FindCollider(const Collider& collider) const;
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
  bool ScaleChanged(const Body& body) const;
  void WakeAround(const btCollisionObject& object);

  // The step.
  void SyncFromScene();
  void SyncBody(Body& body);
  // Static and trigger bodies are looked at only when their object may have moved.
  void WatchPlacement(Body& body, EntityId object);
  void UnwatchPlacement(Body& body);
  void WatchMembers(Body& body);
  void QueueCheck(Body& body);
  // Takes the moves the step's own write-back made, keeping those that others must see.
  void TakeOwnMoves();
  bool BelowWrittenBody(const SceneObject& object, const Body& self) const;
  void WriteBack();
  void FindEvents();
  glm::vec3 ContactVelocity(const Body& body) const;
  // Forgets the pairs of a collider that left, queueing the exits of its trigger pairs.
  void DropPairs(std::uint64_t seq);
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
  Joints joints_;

  std::vector<std::unique_ptr<Body>> bodies_;              // in creation order
  std::vector<Body*> rigids_;                              // the Rigid ones, in creation order
  std::unordered_multimap<EntityId, Body*> placed_;        // who reads each watched object
  std::vector<Body*> toCheck_;                             // static and trigger, for the next step
  std::vector<std::unique_ptr<ColliderEntry>> colliders_;  // in registration order
  std::unordered_map<EntityId, ColliderEntry*> colliderById_;
  std::unordered_map<EntityId, Body*> rigidById_;
  PairTracker pairs_;
  std::vector<Touch> touches_;  // the step's touches, kept for its storage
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
