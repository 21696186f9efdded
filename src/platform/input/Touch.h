#pragma once
// One finger on the screen, as the frame sees it.

#include <glm/glm.hpp>

namespace engine {

enum class TouchPhase {
  Began,       // it came down this frame
  Moved,       // it moved since the last frame
  Stationary,  // down, and it has not moved since the last frame
  Ended,       // it left the screen this frame
  Cancelled,   // the platform took it away this frame (it is not a release)
};

struct Touch {
  int fingerId = -1;              // the lowest number free when it came down, from 0
  glm::vec2 position{0.0f};       // pixels from the bottom-left corner (y up)
  glm::vec2 deltaPosition{0.0f};  // movement since the last frame, in pixels
  TouchPhase phase = TouchPhase::Ended;
  // It came down on a screen control: game input leaves it to the controls.
  bool claimed = false;
};

}  // namespace engine
