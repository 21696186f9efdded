#pragma once
// The callbacks through which Bullet asks the physics world which pairs to look at and reports
// what a query met. Internal to the physics sources.

#include <cstdint>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Ref.h"

namespace engine::physics_detail {

class WorldImpl;

// Decides, for each pair Bullet's broadphase finds, whether it is looked at at all.
class PairFilter final : public btOverlapFilterCallback {
 public:
  explicit PairFilter(const WorldImpl& world) : world_(&world) {}
  bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;

 private:
  const WorldImpl* world_;
};

// The nearest hit of a ray on a collider in the mask.
class RayCallback final : public btCollisionWorld::RayResultCallback {
 public:
  RayCallback(const WorldImpl& world, std::uint32_t mask, QueryTriggers triggers)
      : world_(&world), mask_(mask), triggers_(triggers) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override;
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result,
                           bool normalInWorldSpace) override;

  EntityId collider;
  btVector3 normal{0, 0, 0};

 private:
  const WorldImpl* world_;
  std::uint32_t mask_;
  QueryTriggers triggers_;
};

// Every collider in the mask that a query object touches.
class OverlapCallback final : public btCollisionWorld::ContactResultCallback {
 public:
  OverlapCallback(const WorldImpl& world, const btCollisionObject& query, std::uint32_t mask,
                  QueryTriggers triggers)
      : world_(&world), query_(&query), mask_(mask), triggers_(triggers) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override;
  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int part0,
                           int index0, const btCollisionObjectWrapper* wrap1, int part1,
                           int index1) override;

  struct Found {
    std::uint64_t seq;
    EntityId collider;
  };
  std::vector<Found> found;

 private:
  const WorldImpl* world_;
  const btCollisionObject* query_;
  std::uint32_t mask_;
  QueryTriggers triggers_;
};

// Wakes the dynamic bodies near a static collider that a script moved.
class WakeCallback final : public btBroadphaseAabbCallback {
 public:
  bool process(const btBroadphaseProxy* proxy) override;
};

}  // namespace engine::physics_detail
