#pragma once
// An on-screen joystick: a round screen control whose press and drag give a direction, from the
// control's centre to the pointer, as long as its radius (half the control's smaller side) at
// most. A press that begins on it is its own until it lifts, wherever the pointer goes. Its knob,
// when given, follows the pointer inside the rim.
//
// It goes on an object with a RectTransform and a raycast-target graphic.

#include <glm/glm.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/Event.h"
#include "platform/scene/Ref.h"
#include "platform/ui/PointerHandlers.h"

namespace engine {
class RectTransform;
}

namespace toolkits {

class VirtualJoystick final : public engine::Component,
                              public engine::PointerDownHandler,
                              public engine::PointerUpHandler,
                              public engine::DragHandler {
 public:
  // Scene data.
  float deadZone = 0.1f;  // shorter pushes read as none, and longer ones start from it
  engine::Ref<engine::RectTransform> knob;  // a child anchored at the control's centre

  // In [-1, 1]; zero while nothing holds it.
  float Horizontal() const { return value_.x; }
  float Vertical() const { return value_.y; }
  const glm::vec2& Direction() const { return value_; }
  bool Held() const { return held_; }

  engine::Event<const engine::PointerEventData&> PointerDown;
  engine::Event<const engine::PointerEventData&> PointerUp;

  void OnPointerDown(const engine::PointerEventData& data) override;
  void OnPointerUp(const engine::PointerEventData& data) override;
  void OnDrag(const engine::PointerEventData& data) override;

 private:
  void Follow(const glm::vec2& screen);
  void PlaceKnob(const glm::vec2& offsetOnCanvas);

  glm::vec2 value_{0.0f};
  bool held_ = false;
  int pointer_ = -1;
};

}  // namespace toolkits
