#pragma once
// Ray casts and overlap tests on the Bullet world, answered as the colliders they meet. They see
// the world as it is: the caller brings it up to date first. Internal to the physics sources.

#include <cstdint>
#include <optional>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RaycastHit.h"

namespace engine {
class Collider;
}  // namespace engine

namespace engine::physics_detail {

class WorldImpl;

// The nearest collider in the mask on the line from `from` to `to`; none for a line that is not
// finite or has no length.
std::optional<RaycastHit> CastLine(const WorldImpl& world, btCollisionWorld& bullet,
                                   const glm::vec3& from, const glm::vec3& to,
                                   std::uint32_t layerMask, QueryTriggers triggers);

// Every collider in the mask touching the sphere, once each, in registration order.
std::vector<Collider*> OverlapSphere(const WorldImpl& world, btCollisionWorld& bullet,
                                     const glm::vec3& center, float radius, std::uint32_t layerMask,
                                     QueryTriggers triggers);

}  // namespace engine::physics_detail
