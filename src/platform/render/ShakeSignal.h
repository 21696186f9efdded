#pragma once
// The shape of a camera shake: how far it swings on each axis at full strength and how fast.
// Each axis swings on a sine of its own phase, so a shake wanders instead of tracing a line.

#include <glm/glm.hpp>

namespace engine {

struct ShakeSignal {
  glm::vec3 position{0.05f, 0.05f, 0.0f};  // metres, in the camera's own space
  glm::vec3 rotation{0.5f, 0.5f, 0.3f};    // Euler degrees
  float frequency = 12.0f;                 // swings a second

  friend bool operator==(const ShakeSignal&, const ShakeSignal&) = default;
};

}  // namespace engine
