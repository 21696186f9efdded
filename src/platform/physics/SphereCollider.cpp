/*
 * Holds a sphere's centre and radius, reports each stored change through ShapeChanged, and hands
 * both out as a single shape in AppendShapes.
 */
#include "platform/physics/SphereCollider.h"

#include <cmath>

#include "platform/log/Log.h"

namespace engine {

void SphereCollider::SetCenter(const glm::vec3& center) {
  if (!std::isfinite(center.x) || !std::isfinite(center.y) || !std::isfinite(center.z)) {
    LogWarning("sphere centre of '{}' is not finite; keeping the old one", Name());
    return;
  }
  center_ = center;
  ShapeChanged();
}

void SphereCollider::SetRadius(float radius) {
  // A bad centre keeps the old value, but a bad radius is replaced: negatives, NaN and even
  // infinity all become kMinSize.
  if (!std::isfinite(radius) || radius < ColliderShape::kMinSize) {
    LogWarning("sphere radius {} of '{}' is too small; using {}", radius, Name(),
               ColliderShape::kMinSize);
    radius = ColliderShape::kMinSize;
  }
  radius_ = radius;
  ShapeChanged();
}

void SphereCollider::AppendShapes(std::vector<ColliderShape>& out) const {
  out.push_back(ColliderShape::Sphere(center_, radius_));
}

}  // namespace engine
