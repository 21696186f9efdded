#pragma once
// An axis-aligned box in world space, as colliders report their extent.

#include <glm/glm.hpp>

namespace engine {

struct Bounds {
  glm::vec3 center{0.0f};
  glm::vec3 extents{0.0f};  // half the size on each axis

  static Bounds FromMinMax(const glm::vec3& min, const glm::vec3& max) {
    return {(min + max) * 0.5f, (max - min) * 0.5f};
  }
  glm::vec3 Min() const { return center - extents; }
  glm::vec3 Max() const { return center + extents; }
  glm::vec3 Size() const { return extents * 2.0f; }
  bool Contains(const glm::vec3& point) const {
    const glm::vec3 d = glm::abs(point - center);
    return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
  }
  bool Intersects(const Bounds& other) const {
    const glm::vec3 d = glm::abs(other.center - center);
    const glm::vec3 reach = extents + other.extents;
    return d.x <= reach.x && d.y <= reach.y && d.z <= reach.z;
  }
  // Grows to take in the other box.
  void Encapsulate(const Bounds& other) {
    *this = FromMinMax(glm::min(Min(), other.Min()), glm::max(Max(), other.Max()));
  }
};

}  // namespace engine
