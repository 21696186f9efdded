/*
 * Passes releases and clicks on to the engine's button only while no gesture blocks it.
 */
#include "ui/NuboButton.h"

namespace Nuboworks::Panels {

void NuboButton::OnPointerUp(const engine::PointerEventData& data) {
  if (isButtonEnabled) Button::OnPointerUp(data);
}

void NuboButton::OnPointerClick(const engine::PointerEventData& data) {
  if (isButtonEnabled) Button::OnPointerClick(data);
}

void NuboButton::BlockEvents(NuboGestureCapturer* /*gestureCapturer*/) {
  isButtonEnabled = false;
  // Without this, a press begun before the block would keep its pressed look.
  CancelPress();
}

void NuboButton::UnblockEvents(NuboGestureCapturer* /*gestureCapturer*/) {
  isButtonEnabled = true;
}

}  // namespace Nuboworks::Panels
