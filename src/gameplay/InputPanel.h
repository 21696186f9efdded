#pragma once
// The full-screen panel that turns the one finger of gameplay into input start, end, movement,
// tap and swipes, in inches. It listens to the pointer changes that no screen control took, so a
// touch on a button never throws a ball; positions follow the first finger that is not on a
// control (the mouse when no finger is down). It is no hit target itself, so it hides nothing
// from the controls under it.

#include <glm/glm.hpp>

#include "platform/scene/Event.h"
#include "ui/NuboPanel.h"

namespace engine {
struct PointerEvent;
}

namespace Hypercasual::Core {

using InputEvent = engine::Event<glm::vec2>;

class InputPanel : public Nuboworks::Panels::NuboPanel {
 public:
  static constexpr float kSwipeDistance = 0.1f;  // inches; exactly this much is no swipe
  static constexpr float kFallbackDpi = 96.0f;

  InputEvent OnTap;
  InputEvent OnInputStart;
  InputEvent OnInputEnd;
  InputEvent OnInputMove;
  InputEvent OnInputMovePosition;
  engine::Event<> OnSwipeLeft;
  engine::Event<> OnSwipeRight;
  engine::Event<> OnSwipeUp;
  engine::Event<> OnSwipeDown;

  bool IsInputActive() const { return isInputActive; }

  // Per-frame movement and swipes while a press is in progress.
  void PanelUpdate() override;

  void OnEnable() override;
  void OnDisable() override;

 private:
  void HandlePointer(const engine::PointerEvent& event);
  void PressDown();
  void PressUp();
  glm::vec2 CurrentPosition() const;

  engine::ScopedConnection pointerConnection;
  glm::vec2 startingInputPosition{0.0f};
  glm::vec2 previousInputPosition{0.0f};
  bool isInputActive = false;
  bool isSwipeDetected = false;
  int pressPointerId = -1;
};

}  // namespace Hypercasual::Core
