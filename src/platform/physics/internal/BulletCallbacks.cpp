/*
 * Answers Bullet's questions during steps and queries, getting from its proxies and objects back
 * to a Body through the user pointer. Queries filter twice: needsCollision drops whole bodies
 * early, then addSingleResult finds the collider that was met and tests its layer. Results gather
 * in the callback object for the caller to read afterwards.
 */
#include "platform/physics/internal/BulletCallbacks.h"

#include "platform/physics/internal/Body.h"
#include "platform/physics/internal/WorldImpl.h"

namespace engine::physics_detail {
namespace {

bool Queried(const Body* body, QueryTriggers triggers) {
  if (!body || body->dead) return false;
  return triggers == QueryTriggers::Collide || body->kind != BodyKind::Trigger;
}

}  // namespace

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0,
                                         btBroadphaseProxy* proxy1) const {
  const Body* a = BodyOf(proxy0);
  const Body* b = BodyOf(proxy1);
  return a && b && world_->ShouldCollide(*a, *b);
}

// The mask cannot be tested yet: one body may carry colliders of several objects, and which was
// met is known only in addSingleResult.
bool RayCallback::needsCollision(btBroadphaseProxy* proxy) const {
  return Queried(BodyOf(proxy), triggers_);
}

btScalar RayCallback::addSingleResult(btCollisionWorld::LocalRayResult& result,
                                      bool normalInWorldSpace) {
  const Body* body = BodyOf(result.m_collisionObject);
  // Bullet names the child of a compound shape that the ray met.
  const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
  const ColliderEntry* entry = body ? body->ColliderForChild(child) : nullptr;
  // Passing over a collider outside the mask keeps the ray going.
  if (!entry || !world_->InMask(*entry, mask_)) return m_closestHitFraction;
  // Lowering the fraction makes Bullet pass over anything farther: a hit at 0.7 followed by one at
  // 0.3 leaves 0.3 and its collider.
  m_closestHitFraction = result.m_hitFraction;
  m_collisionObject = result.m_collisionObject;
  collider = entry->collider;
  normal = normalInWorldSpace
               ? result.m_hitNormalLocal
               : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
  return m_closestHitFraction;
}

bool OverlapCallback::needsCollision(btBroadphaseProxy* proxy) const {
  return Queried(BodyOf(proxy), triggers_);
}

btScalar OverlapCallback::addSingleResult(btManifoldPoint& point,
                                          const btCollisionObjectWrapper* wrap0, int, int index0,
                                          const btCollisionObjectWrapper* wrap1, int, int index1) {
  // Bullet also reports points slightly apart; with a tolerance of 0.001, a gap of 0.0005 counts
  // as touching and 0.002 does not.
  if (point.getDistance() >= kTouchTolerance) return 0;
  // Bullet may hand over the pair in either order, so the query object is looked for and the other
  // side, with its own child index, is taken.
  const bool firstIsQuery = wrap0->getCollisionObject() == query_;
  const Body* body =
      BodyOf(firstIsQuery ? wrap1->getCollisionObject() : wrap0->getCollisionObject());
  const ColliderEntry* entry =
      body ? body->ColliderForChild(firstIsQuery ? index1 : index0) : nullptr;
  // A collider touched at several points is added once for each, in the order Bullet reports them;
  // seq lets the caller sort and drop repeats.
  if (entry && world_->InMask(*entry, mask_)) found.push_back({entry->seq, entry->collider});
  return 0;
}

bool WakeCallback::process(const btBroadphaseProxy* proxy) {
  Body* body = BodyOf(proxy);
  // Unlike Body::Wake, this does not lift DISABLE_SIMULATION, so a body stopped that way stays
  // stopped.
  if (body && !body->dead && body->Dynamic()) body->rigid->activate(true);
  return true;
}

}  // namespace engine::physics_detail
