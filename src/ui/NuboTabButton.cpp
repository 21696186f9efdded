/*
 * Turns presses on a tab into requests to its panel and keeps the tab's look in step with that
 * panel. The look is refreshed at start, on the panel's open and close events and after every
 * release, each time by reading the panel's state anew in ChangeState.
 */
#include "ui/NuboTabButton.h"

#include "platform/log/Log.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiImage.h"
#include "ui/NuboPanel.h"

namespace Nuboworks::Panels {

void NuboTabButton::OnStart() {
  if (NuboPanel* panel = Panel.Get()) {
    panelOpen = panel->OnPanelOpen.Subscribe([this] { ChangeState(); });
    panelClose = panel->OnPanelClose.Subscribe([this] { ChangeState(); });
    // A label left empty stays empty; one with text takes the panel's title, which ChangeState
    // then overwrites if SwapText is set.
    if (engine::TextLabel* text = TargetText.Get(); text && !text->Text().empty())
      text->SetText(panel->Title());
  } else {
    engine::LogWarning("NuboTabButton should have a Panel assigned. Please, check");
  }
  ChangeState();
}

void NuboTabButton::ChangeState() {
  // Without a panel isOn keeps its last value, so a tab that never had one shows its off look.
  if (const NuboPanel* panel = Panel.Get())
    isOn = panel->IsOpened() || panel->IsOpening() || panel->IsWaitingToOpen();
  if (SwapSprites) {
    if (engine::UiImage* image = TargetGraphic.Get()) image->SetSprite(isOn ? OnSprite : OffSprite);
  }
  if (SwapColors) Show(isOn ? OnColor : OffColor);
  if (SwapText) {
    if (engine::TextLabel* text = TargetText.Get()) text->SetText(isOn ? OnText : OffText);
  }
}

void NuboTabButton::Show(const engine::Color& color) const {
  if (engine::UiImage* image = TargetGraphic.Get()) image->SetColor(color);
  if (engine::TextLabel* text = TargetText.Get()) text->SetColor(color);
}

void NuboTabButton::OnPointerDown(const engine::PointerEventData& /*data*/) {
  // Only a tab that swaps colours gets them back on release.
  if (SwapColors) Show(PressedColor);
}

void NuboTabButton::OnPointerUp(const engine::PointerEventData& data) {
  // A press a drag took over is no tap.
  if (NuboPanel* panel = Panel.Get(); panel && isButtonEnabled && !data.pressLetGo) {
    // Without SelfClickToClose, a tap on a tab that is already on asks for Open again and never
    // closes the panel.
    if (SelfClickToClose) {
      panel->Toggle();
    } else {
      panel->Open();
    }
  }
  // Runs for refused releases too, since the pressed colour has to be replaced either way.
  ChangeState();
}

void NuboTabButton::BlockEvents(NuboGestureCapturer* /*gestureCapturer*/) {
  isButtonEnabled = false;
}

void NuboTabButton::UnblockEvents(NuboGestureCapturer* /*gestureCapturer*/) {
  isButtonEnabled = true;
}

}  // namespace Nuboworks::Panels
