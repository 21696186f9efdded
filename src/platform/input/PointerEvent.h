#pragma once
// A change of one pointer (a touch, or the mouse counted as one), in the order it happened.

#include <glm/glm.hpp>

namespace engine {

struct PointerEvent {
  enum class Type { Down, Move, Up, Cancel };
  Type type = Type::Down;
  int pointerId = -1;        // the touch's finger id
  glm::vec2 position{0.0f};  // pixels, y up
  glm::vec2 delta{0.0f};     // movement this event made (zero for Down)
  // A screen control took it (and every later event of the same touch): game input ignores it.
  bool consumed = false;
};

}  // namespace engine
