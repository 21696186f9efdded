/*
 * Turns a press and its drags into a direction of length 0 to 1 and moves the knob along. One
 * pointer holds the control at a time; its id gates drag and release, and the release puts the
 * value and the knob back to zero.
 */
#include "toolkits/character/VirtualJoystick.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/SceneObject.h"
#include "platform/ui/RectTransform.h"

namespace toolkits {

void VirtualJoystick::OnPointerDown(const engine::PointerEventData& data) {
  if (held_) return;  // a second finger does not take it over
  held_ = true;
  pointer_ = data.pointerId;
  Follow(data.position);
  PointerDown.Raise(data);
}

void VirtualJoystick::OnPointerUp(const engine::PointerEventData& data) {
  if (!held_ || data.pointerId != pointer_) return;
  held_ = false;
  pointer_ = -1;
  value_ = glm::vec2(0.0f);
  PlaceKnob(glm::vec2(0.0f));
  PointerUp.Raise(data);
}

void VirtualJoystick::OnDrag(const engine::PointerEventData& data) {
  if (held_ && data.pointerId == pointer_) Follow(data.position);
}

void VirtualJoystick::Follow(const glm::vec2& screen) {
  const engine::RectTransform* rect = Object().GetComponent<engine::RectTransform>();
  if (!rect) return;
  const engine::UiRect bounds = rect->ScreenBounds();
  const float radius = std::min(bounds.Width(), bounds.Height()) * 0.5f;
  // The negated test also turns away a radius that is not a number.
  if (!(radius > 0.0f)) return;
  glm::vec2 push = (screen - bounds.Center()) / radius;
  const float length = glm::length(push);
  if (!std::isfinite(length)) return;
  if (length > 1.0f) push /= length;
  const float reach = std::min(length, 1.0f);
  const glm::vec2 knobAt = push;
  // Past the dead zone the value starts from zero, so a light push moves slowly. A dead zone out
  // of [0, 1) reads as none.
  const float dead =
      std::isfinite(deadZone) && deadZone >= 0.0f && deadZone < 1.0f ? deadZone : 0.0f;
  if (reach <= dead) {
    value_ = glm::vec2(0.0f);
  } else {
    // With a dead zone of 0.1, a push of 0.55 of the radius gives (0.55 - 0.1) / 0.9 = 0.5. The
    // branch above has already taken a reach of zero, so reach can be divided by.
    value_ = push / reach * ((reach - dead) / (1.0f - dead));
  }
  // The pointer was measured on the screen, but the knob is placed in canvas units, so the radius
  // is taken again from the rect's own size.
  const glm::vec2 canvasHalf = rect->Rect().Size() * 0.5f;
  PlaceKnob(knobAt * std::min(canvasHalf.x, canvasHalf.y));
}

void VirtualJoystick::PlaceKnob(const glm::vec2& offsetOnCanvas) {
  if (engine::RectTransform* rect = knob.Get()) rect->SetAnchoredPosition(offsetOnCanvas);
}

}  // namespace toolkits
