/*
 * Finds which collider a Bullet shape index belongs to, and wakes a body's Bullet object.
 */
#include "platform/physics/internal/Body.h"

namespace engine::physics_detail {

ColliderEntry* Body::ColliderForChild(int child) const {
  EntityId id;
  // With a single child the index is ignored, since a shape that is not a compound may report -1.
  if (childCollider.size() == 1) {
    id = childCollider.front();
  } else if (child >= 0 && static_cast<std::size_t>(child) < childCollider.size()) {
    id = childCollider[static_cast<std::size_t>(child)];
  } else {
    return nullptr;
  }
  for (ColliderEntry* m : members) {
    if (m->collider == id) return m;
  }
  return nullptr;
}

void Body::Wake() {
  if (!rigid) return;
  // Bullet's activate leaves a body in DISABLE_SIMULATION as it is, so that state must be forced
  // off first.
  if (rigid->getActivationState() == DISABLE_SIMULATION) rigid->forceActivationState(ACTIVE_TAG);
  rigid->activate(true);
}

}  // namespace engine::physics_detail
