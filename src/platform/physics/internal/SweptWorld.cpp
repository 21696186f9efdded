/*
 * Copies the pointers of the world's predictive manifolds into a sorted list, so that each
 * manifold can be looked up by binary search.
 */
#include "platform/physics/internal/SweptWorld.h"

#include <algorithm>

namespace engine::physics_detail {

void SweptWorld::NotePredictive() {
  predictive_.clear();
  for (int i = 0; i < m_predictiveManifolds.size(); ++i)
    predictive_.push_back(m_predictiveManifolds[i]);
  std::sort(predictive_.begin(), predictive_.end());
}

bool SweptWorld::IsPredictive(const btPersistentManifold* manifold) const {
  return std::binary_search(predictive_.begin(), predictive_.end(), manifold);
}

}  // namespace engine::physics_detail
