#pragma once
// Bullet's dynamics world, telling which contacts continuous collision made for the last step.
// Internal to the physics sources.

#include <vector>

#include <btBulletDynamicsCommon.h>

namespace engine::physics_detail {

class SweptWorld final : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
  // Sorted, for IsPredictive; call after each step.
  void NotePredictive();
  bool IsPredictive(const btPersistentManifold* manifold) const;

 private:
  std::vector<const btPersistentManifold*> predictive_;
};

}  // namespace engine::physics_detail
