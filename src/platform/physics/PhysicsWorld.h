#pragma once
// The physics of one scene, on Bullet. A SceneSystem made by the first collider, body or joint
// that needs it (PhysicsWorld::Of), or added by hand; one per scene, sharing nothing with another.
//
// One physics step (PhysicsStep, called by the scene after the OnFixedStep hooks):
//   1. Kinematic bodies take their pose from their objects, static colliders whose object moved
//      are moved, dynamic bodies whose object a script moved are teleported.
//   2. The simulation advances one fixed step (continuous collision detection for fast bodies).
//   3. Dynamic bodies write their pose into their objects' transforms.
//   4. The hooks found by the step, in this order: every OnTriggerEnter, every OnTriggerExit,
//      every OnContactBegin. Within each kind, pairs go in the order their colliders registered,
//      so that identical runs deliver identically. Overlaps are found where the bodies stood
//      when the step began, so trigger hooks trail the bodies by one step; a contact is heard
//      after the step whose solver met it, with the velocities the bodies came in with.
//
// Who receives the hooks: for each side of a pair, every component of the collider's object, and
// then of its Rigidbody's object if that is another one, that is active and enabled and not being
// destroyed. OnStart need not have run: a ball thrown this frame sees the triggers it meets in its
// first step. For a trigger pair the trigger's side hears first.
//
// A pair is inside a trigger from the step that finds the two overlapping until the step that no
// longer does, or until either collider leaves the world (disabled, deactivated, destroyed, or
// the trigger switched off): then OnTriggerExit is delivered at once, to whichever side is still
// active. A contact begins when two colliders come within 1 mm of each other, or the solver
// pushes them apart, after a step in which neither was so.
//
// Callbacks may destroy objects, add or remove colliders, bodies and joints, and change bodies:
// structural changes asked for during a step or its callbacks wait until the step ends (Bullet
// is never changed while it steps), then take effect before anything else sees the world.
//
// Layers: each collider collides as the layer of its Rigidbody's object (of its own object when
// static); the collision matrix says which pairs of layers meet. Queries take a mask of layers,
// tested against each collider's own object.

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/physics/RaycastHit.h"
#include "platform/scene/Scene.h"

namespace engine {

class Collider;
class Rigidbody;
class HingeJoint;
namespace physics_detail {
class WorldImpl;
}  // namespace physics_detail

// Whether a query reports trigger colliders.
enum class QueryTriggers { Ignore, Collide };

class PhysicsWorld final : public SceneSystem {
 public:
  static constexpr std::uint32_t kAllLayers = 0xffffffffu;
  static constexpr int kLayerCount = 32;

  explicit PhysicsWorld(Scene& scene);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The scene's world, made and added to the scene when it has none.
  static PhysicsWorld& Of(Scene& scene);

  glm::vec3 Gravity() const;
  void SetGravity(const glm::vec3& gravity);

  // The collision matrix: every pair of layers collides until told otherwise.
  void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  bool LayersCollide(int layerA, int layerB) const;

  // Dynamic bodies that fall below this height stop being simulated (they sleep where they are)
  // until a script gives them a velocity or moves them; off (minus infinity) by default.
  float SimulationFloor() const;
  void SetSimulationFloor(float height);

  // Queries see the world as the last step left it, with the colliders added since. Each returns
  // the first hit along the way, or none.
  std::optional<RaycastHit> Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                    float maxDistance = std::numeric_limits<float>::infinity(),
                                    std::uint32_t layerMask = kAllLayers,
                                    QueryTriggers triggers = QueryTriggers::Ignore);
  std::optional<RaycastHit> Linecast(const glm::vec3& start, const glm::vec3& end,
                                     std::uint32_t layerMask = kAllLayers,
                                     QueryTriggers triggers = QueryTriggers::Ignore);
  // Every collider touching the sphere, in the order they registered. The pointers are valid
  // only within the calling hook.
  std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius,
                                       std::uint32_t layerMask = kAllLayers,
                                       QueryTriggers triggers = QueryTriggers::Ignore);

  void PhysicsStep(float seconds) override;
  // True while a step or its callbacks run.
  bool Stepping() const;
  std::uint64_t StepCount() const;

 private:
  friend class Collider;
  friend class Rigidbody;
  friend class HingeJoint;

  std::unique_ptr<physics_detail::WorldImpl> impl_;
};

}  // namespace engine
