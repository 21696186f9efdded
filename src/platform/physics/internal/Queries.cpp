/*
 * Answers ray casts and sphere overlaps by running a Bullet query with a filtering callback, then
 * turning the collider ids it gathered back into scene colliders. Nothing is kept between calls,
 * and bad input gives an empty answer before Bullet sees it.
 */
#include "platform/physics/internal/Queries.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/internal/BulletCallbacks.h"
#include "platform/physics/internal/BulletMath.h"
#include "platform/physics/internal/Finite.h"
#include "platform/physics/internal/WorldImpl.h"

namespace engine::physics_detail {

std::optional<RaycastHit> CastLine(const WorldImpl& world, btCollisionWorld& bullet,
                                   const glm::vec3& from, const glm::vec3& to,
                                   std::uint32_t layerMask, QueryTriggers triggers) {
  const float length = glm::length(to - from);
  // Written as a negated comparison so that a NaN length is refused too.
  if (!Finite(from) || !Finite(to) || !(length > 0)) return std::nullopt;
  RayCallback callback(world, layerMask, triggers);
  bullet.rayTest(ToBt(from), ToBt(to), callback);
  if (!callback.hasHit() || !callback.collider) return std::nullopt;
  RaycastHit hit;
  Collider* collider = world.ColliderOf(callback.collider);
  hit.collider = collider;
  hit.rigidbody = collider ? collider->AttachedRigidbody() : nullptr;
  // The fraction runs from 0 at the start to 1 at the end. From (0, 10, 0) to (0, 0, 0), a
  // fraction of 0.25 gives distance 2.5 and point (0, 7.5, 0).
  hit.distance = callback.m_closestHitFraction * length;
  hit.point = from + (to - from) * callback.m_closestHitFraction;
  const glm::vec3 normal = ToGlm(callback.normal);
  // A zero normal stays zero, as normalizing it would give NaN.
  hit.normal = glm::length(normal) > 0 ? glm::normalize(normal) : glm::vec3(0.0f);
  return hit;
}

std::vector<Collider*> OverlapSphere(const WorldImpl& world, btCollisionWorld& bullet,
                                     const glm::vec3& center, float radius, std::uint32_t layerMask,
                                     QueryTriggers triggers) {
  if (!Finite(center) || !std::isfinite(radius) || radius <= 0) return {};
  // The shape and the query object live on the stack for this one test and are not added to the
  // world.
  btSphereShape sphere(radius);
  btCollisionObject query;
  query.setCollisionShape(&sphere);
  query.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
  OverlapCallback callback(world, query, layerMask, triggers);
  bullet.contactTest(&query, callback);
  auto& found = callback.found;
  // A collider is found once for each contact point, so duplicates are common. Sorting puts them
  // side by side, which std::unique needs, and gives the registration order.
  std::sort(found.begin(), found.end(), [](const auto& x, const auto& y) { return x.seq < y.seq; });
  found.erase(std::unique(found.begin(), found.end(),
                          [](const auto& x, const auto& y) { return x.seq == y.seq; }),
              found.end());
  std::vector<Collider*> colliders;
  for (const auto& f : found) {
    // An id that no longer resolves is left out.
    if (Collider* c = world.ColliderOf(f.collider)) colliders.push_back(c);
  }
  return colliders;
}

}  // namespace engine::physics_detail
