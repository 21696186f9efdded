#pragma once
// An axis-aligned rectangle on a canvas or on the screen, from its minimum corner (bottom left,
// y up) to its maximum.

#include <glm/glm.hpp>

namespace engine {

struct UiRect {
  glm::vec2 min{0.0f};
  glm::vec2 max{0.0f};

  static UiRect FromPositionSize(const glm::vec2& position, const glm::vec2& size) {
    return {position, position + size};
  }
  glm::vec2 Size() const { return max - min; }
  float Width() const { return max.x - min.x; }
  float Height() const { return max.y - min.y; }
  glm::vec2 Center() const { return (min + max) * 0.5f; }
  // Edges included.
  bool Contains(const glm::vec2& p) const {
    return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
  }
  friend bool operator==(const UiRect&, const UiRect&) = default;
};

// Where a control is on the screen: its rectangle in its own space (canvas units, the pivot at
// the origin) and the map from that space to screen pixels (y up).
struct UiPlacement {
  glm::mat3 toScreen{1.0f};
  UiRect rect;

  glm::vec2 ToScreen(const glm::vec2& local) const {
    return glm::vec2(toScreen * glm::vec3(local, 1.0f));
  }
};

}  // namespace engine
