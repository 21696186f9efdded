#pragma once
// Turns the frame's pointer events into the screen controls' events (see PointerHandlers.h) and
// marks the ones the controls take: a Down on a control, and everything that pointer does until
// it is lifted.

#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/input/PointerEvent.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RaycastResult.h"

namespace engine {

class PointerDispatcher {
 public:
  using Raycast = std::function<std::vector<RaycastResult>(const glm::vec2&)>;
  static constexpr float kDefaultDragThreshold = 10.0f;

  explicit PointerDispatcher(Raycast raycast) : raycast_(std::move(raycast)) {}

  void Handle(PointerEvent& event);
  // Whether the pointer is down and came down on a control.
  bool Captured(int pointerId) const;
  // Pixels the pointer must move from where it came down before a drag begins.
  float DragThreshold() const { return dragThreshold_; }
  void SetDragThreshold(float pixels);

 private:
  struct Pointer {
    PointerEventData data;
    std::vector<Ref<SceneObject>> hovered;  // the control under it and its parents, deepest first
  };
  Pointer* Find(int pointerId);
  Ref<SceneObject> TopAt(const glm::vec2& screen) const;
  void Hover(Pointer& pointer, SceneObject* target);
  void Release(Pointer& pointer, bool click);
  // Up to what took the press, and no click after.
  static void LetGoOfPress(PointerEventData& data);

  Raycast raycast_;
  std::vector<Pointer> pointers_;
  float dragThreshold_ = kDefaultDragThreshold;
};

}  // namespace engine
