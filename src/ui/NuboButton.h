#pragma once
// The screens' button: the engine's button that a gesture in progress switches off (a swipe that
// starts on it moves the carousel, it does not press the button), and whose press is let go once
// the finger has moved the drag threshold, so that a drag never clicks it.

#include "platform/ui/Button.h"
#include "platform/ui/PointerHandlers.h"
#include "ui/IEventBlocker.h"

namespace Nuboworks::Panels {

class NuboButton : public engine::Button, public IEventBlocker, public engine::DragCancelsPress {
 public:
  bool IsButtonEnabled() const { return isButtonEnabled; }

  void OnPointerUp(const engine::PointerEventData& data) override;
  void OnPointerClick(const engine::PointerEventData& data) override;
  // Clears the pressed look at once; releases and clicks are ignored until unblocked.
  void BlockEvents(NuboGestureCapturer* gestureCapturer) override;
  void UnblockEvents(NuboGestureCapturer* gestureCapturer) override;

 private:
  bool isButtonEnabled = true;
};

}  // namespace Nuboworks::Panels
