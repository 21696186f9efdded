#pragma once
// An axis-aligned box in world or local space.

#include <algorithm>
#include <array>
#include <limits>

#include <glm/glm.hpp>

namespace engine {

struct Bounds {
  glm::vec3 min{0.0f};
  glm::vec3 max{0.0f};

  static Bounds FromCenterSize(const glm::vec3& center, const glm::vec3& size) {
    return {center - size * 0.5f, center + size * 0.5f};
  }
  // An empty box that the first Encapsulate replaces.
  static Bounds Empty() {
    constexpr float big = std::numeric_limits<float>::max();
    return {glm::vec3(big), glm::vec3(-big)};
  }
  bool IsEmpty() const { return min.x > max.x || min.y > max.y || min.z > max.z; }
  glm::vec3 Center() const { return (min + max) * 0.5f; }
  glm::vec3 Size() const { return max - min; }

  void Encapsulate(const glm::vec3& p) {
    min = glm::min(min, p);
    max = glm::max(max, p);
  }
  void Encapsulate(const Bounds& other) {
    if (other.IsEmpty()) return;
    Encapsulate(other.min);
    Encapsulate(other.max);
  }
  void Expand(float amount) {
    min -= glm::vec3(amount * 0.5f);
    max += glm::vec3(amount * 0.5f);
  }
  // The box around this box's eight corners after the transform.
  Bounds Transformed(const glm::mat4& m) const {
    if (IsEmpty()) return *this;
    Bounds out = Empty();
    for (int i = 0; i < 8; ++i) {
      const glm::vec3 corner((i & 1) ? max.x : min.x, (i & 2) ? max.y : min.y,
                             (i & 4) ? max.z : min.z);
      out.Encapsulate(glm::vec3(m * glm::vec4(corner, 1.0f)));
    }
    return out;
  }
};

}  // namespace engine
