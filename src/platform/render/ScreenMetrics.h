#pragma once
// The drawing surface as the game sees it: size in pixels and dots per inch.

#include <cmath>

#include <glm/glm.hpp>

namespace engine {

struct ScreenMetrics {
  static constexpr float kFallbackDpi = 96.0f;

  int width = 540;
  int height = 960;
  float dpi = kFallbackDpi;

  float Aspect() const {
    return height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
  }
  friend bool operator==(const ScreenMetrics&, const ScreenMetrics&) = default;
};

// The platform's answer when it is usable, else the fallback (platforms report 0 or fail, as SDL
// does under Xvfb).
inline float SaneDpi(float reported) {
  if (!std::isfinite(reported) || reported < 1.0f) return ScreenMetrics::kFallbackDpi;
  return reported;
}

// A point in window coordinates (points, y down) to drawable pixels with y up. On high-DPI
// displays the drawable has more pixels than the window has points.
inline glm::vec2 WindowPointToPixels(const glm::vec2& point, const glm::ivec2& windowSize,
                                     const glm::ivec2& drawableSize) {
  const float sx = windowSize.x > 0
                       ? static_cast<float>(drawableSize.x) / static_cast<float>(windowSize.x)
                       : 1.0f;
  const float sy = windowSize.y > 0
                       ? static_cast<float>(drawableSize.y) / static_cast<float>(windowSize.y)
                       : 1.0f;
  return {point.x * sx, static_cast<float>(drawableSize.y) - point.y * sy};
}

}  // namespace engine
