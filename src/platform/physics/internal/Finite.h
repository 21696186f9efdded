#pragma once
// A vector every component of which is a number: what the physics layer accepts from the game.

#include <cmath>

#include <glm/vec3.hpp>

namespace engine {

inline bool Finite(const glm::vec3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace engine
