#pragma once
// The screen after a won level: the level number, the score and the best score. Its button
// completes the level and goes back to the start screen.

#include "platform/scene/Event.h"
#include "platform/scene/Ref.h"
#include "ui/NuboPanel.h"

namespace engine {
class RectTransform;
class TextLabel;
}  // namespace engine

class WinPanel : public Nuboworks::Panels::NuboPanel {
 public:
  // Scene data.
  engine::Ref<engine::TextLabel> LevelText;
  engine::Ref<engine::TextLabel> ScoreText;
  engine::Ref<engine::TextLabel> BestScoreText;
  const engine::Ref<engine::RectTransform>& NextButton() const { return nextButton; }
  void SetNextButton(engine::Ref<engine::RectTransform> button) { nextButton = button; }

  // Bound to the close button.
  void OnCloseClick();

  void OnOpen() override;

 private:
  void FillTexts();

  engine::Ref<engine::RectTransform> nextButton;
  engine::ScopedConnection languageLoaded;
};
