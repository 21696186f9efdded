#include "gameplay/InputPanel.h"

#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/scene/Scene.h"

namespace Hypercasual::Core {

void InputPanel::OnEnable() {
  engine::Input* input = engine::Input::Of(GetScene());
  if (!input) {
    engine::LogWarning("InputPanel: the scene has no input; no touches will be seen");
    return;
  }
  pointerConnection =
      input->Pointer.Subscribe([this](const engine::PointerEvent& e) { HandlePointer(e); });
}

void InputPanel::OnDisable() {
  pointerConnection.Disconnect();
  // A press cut short by disabling is not a release: no end, no tap.
  isInputActive = false;
  pressPointerId = -1;
}

void InputPanel::HandlePointer(const engine::PointerEvent& event) {
  using Type = engine::PointerEvent::Type;
  if (event.consumed || !IsOpenedOrOpening()) return;
  switch (event.type) {
    case Type::Down:
      if (isInputActive) return;  // a second finger does not start a second press
      pressPointerId = event.pointerId;
      PressDown();
      break;
    case Type::Up:
      if (isInputActive && event.pointerId == pressPointerId) PressUp();
      break;
    case Type::Cancel:
      // The platform took the finger away: the press ends, but it was no tap.
      if (isInputActive && event.pointerId == pressPointerId) {
        isSwipeDetected = true;
        PressUp();
      }
      break;
    case Type::Move:
      break;  // movement is read once per frame in PanelUpdate
  }
}

void InputPanel::PressDown() {
  OnInputStart.Raise(CurrentPosition());
  // Read again: a start handler may have moved things on.
  previousInputPosition = startingInputPosition = CurrentPosition();
  isInputActive = true;
  isSwipeDetected = false;
}

void InputPanel::PressUp() {
  isInputActive = false;
  pressPointerId = -1;
  const glm::vec2 p = CurrentPosition();
  OnInputEnd.Raise(p);
  if (!isSwipeDetected) OnTap.Raise(p);
}

void InputPanel::PanelUpdate() {
  if (!isInputActive) return;
  const glm::vec2 p = CurrentPosition();
  const glm::vec2 d = p - previousInputPosition;
  previousInputPosition = p;
  OnInputMove.Raise(d);
  OnInputMovePosition.Raise(p);
  if (isSwipeDetected) return;

  // Each axis is tested on its own, so a diagonal flick reports one of each.
  const glm::vec2 moved = previousInputPosition - startingInputPosition;
  if (moved.x > kSwipeDistance) {
    isSwipeDetected = true;
    OnSwipeRight.Raise();
  } else if (moved.x < -kSwipeDistance) {
    isSwipeDetected = true;
    OnSwipeLeft.Raise();
  }
  if (moved.y > kSwipeDistance) {
    isSwipeDetected = true;
    OnSwipeUp.Raise();
  } else if (moved.y < -kSwipeDistance) {
    isSwipeDetected = true;
    OnSwipeDown.Raise();
  }
}

glm::vec2 InputPanel::CurrentPosition() const {
  const engine::Input* input = engine::Input::Of(GetScene());
  if (!input) return glm::vec2{0.0f};
  float dpi = input->Dpi();
  if (!(dpi > 0.0f)) dpi = kFallbackDpi;
  glm::vec2 pixels = input->MousePosition();
  for (const engine::Touch& touch : input->Touches()) {
    if (!touch.claimed) {
      pixels = touch.position;
      break;
    }
  }
  return pixels / dpi;
}

}  // namespace Hypercasual::Core
