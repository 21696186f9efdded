/*
 * Checks a box's centre and size before storing them and calls ShapeChanged after each accepted
 * change; AppendShapes gives the stored box as one piece.
 */
#include "platform/physics/BoxCollider.h"

#include <cmath>

#include "platform/log/Log.h"

namespace engine {

void BoxCollider::SetCenter(const glm::vec3& center) {
  if (!std::isfinite(center.x) || !std::isfinite(center.y) || !std::isfinite(center.z)) {
    LogWarning("box centre of '{}' is not finite; keeping the old one", Name());
    return;
  }
  center_ = center;
  ShapeChanged();
}

void BoxCollider::SetSize(const glm::vec3& size) {
  glm::vec3 s = size;
  for (int i = 0; i < 3; ++i) {
    // NaN compares false with everything, so the size test alone would let it through. Each axis
    // is mended separately.
    if (!std::isfinite(s[i]) || s[i] < ColliderShape::kMinSize) {
      LogWarning("box size {} of '{}' is too small; using {}", s[i], Name(),
                 ColliderShape::kMinSize);
      s[i] = ColliderShape::kMinSize;
    }
  }
  size_ = s;
  ShapeChanged();
}

void BoxCollider::AppendShapes(std::vector<ColliderShape>& out) const {
  out.push_back(ColliderShape::Box(center_, size_));
}

}  // namespace engine
