#pragma once
// Where a block sits inside a larger rectangle: text in a label, children in a layout group.

#include <glm/glm.hpp>

namespace engine {

enum class Alignment {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

// How far across the free space the block is moved: x from the left (0, 0.5, 1), y from the top
// (0 upper, 0.5 middle, 1 lower).
inline glm::vec2 AlignmentFraction(Alignment alignment) {
  const int i = static_cast<int>(alignment);
  return {static_cast<float>(i % 3) * 0.5f, static_cast<float>(i / 3) * 0.5f};
}

}  // namespace engine
