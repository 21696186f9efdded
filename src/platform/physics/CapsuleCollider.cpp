/*
 * Holds a capsule's centre, radius, height and axis, and calls ShapeChanged whenever a setter
 * stores a value. A bad centre or height is refused, while a bad radius is replaced by the least
 * size. Radius and height are weighed against each other only in AppendShapes.
 */
#include "platform/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "platform/log/Log.h"

namespace engine {

void CapsuleCollider::SetCenter(const glm::vec3& center) {
  if (!std::isfinite(center.x) || !std::isfinite(center.y) || !std::isfinite(center.z)) {
    LogWarning("capsule centre of '{}' is not finite; keeping the old one", Name());
    return;
  }
  center_ = center;
  ShapeChanged();
}

void CapsuleCollider::SetRadius(float radius) {
  if (!std::isfinite(radius) || radius < ColliderShape::kMinSize) {
    LogWarning("capsule radius {} of '{}' is too small; using {}", radius, Name(),
               ColliderShape::kMinSize);
    radius = ColliderShape::kMinSize;
  }
  radius_ = radius;
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
  if (!std::isfinite(height) || height < 0) {
    LogWarning("capsule height {} of '{}' refused; keeping {}", height, Name(), height_);
    return;
  }
  height_ = height;
  ShapeChanged();
}

void CapsuleCollider::SetDirection(Direction direction) {
  direction_ = direction;
  ShapeChanged();
}

void CapsuleCollider::AppendShapes(std::vector<ColliderShape>& out) const {
  // Pieces are capsules along their own y: turn y onto the chosen axis.
  glm::quat turn(1.0f, 0.0f, 0.0f, 0.0f);
  if (direction_ == Direction::X) {
    // A quarter turn back about z takes +y to +x; below, a quarter turn forward about x takes +y
    // to +z.
    turn = glm::angleAxis(-glm::half_pi<float>(), glm::vec3(0.0f, 0.0f, 1.0f));
  } else if (direction_ == Direction::Z) {
    turn = glm::angleAxis(glm::half_pi<float>(), glm::vec3(1.0f, 0.0f, 0.0f));
  }
  // The height is raised to fit both caps: radius 0.5 with height 0.4 gives 1.0, a plain sphere.
  out.push_back(ColliderShape::Capsule(center_, radius_, std::max(height_, 2.0f * radius_), turn));
}

}  // namespace engine
