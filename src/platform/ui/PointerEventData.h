#pragma once
// What a screen control is told about the pointer. Lives only for the handler's call.

#include <glm/glm.hpp>

#include "platform/scene/Ref.h"

namespace engine {

class SceneObject;

struct PointerEventData {
  int pointerId = -1;               // the touch's finger id
  glm::vec2 position{0.0f};         // pixels, y up
  glm::vec2 delta{0.0f};            // movement by this event
  glm::vec2 pressPosition{0.0f};    // where it came down
  Ref<SceneObject> pointerPress;    // what took the press (a down or click handler)
  Ref<SceneObject> pointerDrag;     // what takes its drags
  Ref<SceneObject> pointerCurrent;  // the top-most control under it now; none off the controls
  bool dragging = false;
  bool eligibleForClick = false;  // a release now would click
  bool pressLetGo = false;        // this up lets go of a press a drag took over: no lift
};

}  // namespace engine
