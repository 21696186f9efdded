/*
 * Keeps a page's title and back button in step with the page the bar serves. OnInit binds the
 * button and the page's open event, and each opening fills the texts again, because opening a
 * dependent page can change which page came before it.
 */
#include "ui/NuboNavigationBar.h"

#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"

namespace Nuboworks::Panels {

void NuboNavigationBar::OnInit() {
  if (!Panel) Panel = GetParentPanel();
  if (engine::Button* back = BackButton.Get())
    backClick = back->OnClick.Subscribe([this] { OnBackClick(); });
  if (NuboPanel* panel = Panel.Get()) {
    parentOpen = panel->OnPanelOpen.Subscribe([this] { OnParentPanelOpen(); });
    // The page may already be open by now, so the texts are filled once without waiting for its
    // event.
    FillTexts();
  }
}

void NuboNavigationBar::OnParentPanelOpen() {
  FillTexts();
}

void NuboNavigationBar::FillTexts() {
  const NuboPanel* panel = Panel.Get();
  if (engine::TextLabel* title = PanelTitleText.Get()) title->SetText(panel ? panel->Title() : "");
  const NuboPanel* previous = panel ? panel->PreviousDependentPanel() : nullptr;
  const bool back = previous && ShowBackButton;
  if (engine::Button* button = BackButton.Get()) button->Object().SetActive(back);
  if (engine::TextLabel* text = PreviousPanelTitleText.Get())
    text->SetText(back ? previous->Title() : "");
}

void NuboNavigationBar::OnBackClick() {
  NuboPanel* panel = Panel.Get();
  if (NuboPanel* previous = panel ? panel->PreviousDependentPanel() : nullptr) previous->Open();
}

}  // namespace Nuboworks::Panels
