#pragma once
// The screen after a lost level: the level, how much of it was done, the scores, and for a few
// seconds an offer to skip the level for a rewarded video; the try-again button comes after a
// short delay. A watched video only sets a flag in the SDK's callback; the skip itself (the next
// level, the level completed, the start screen) happens in this screen's next frame.

#include "platform/scene/Event.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Routine.h"
#include "ui/NuboPanel.h"

namespace engine {
class RectTransform;
class TextLabel;
class UiImage;
}  // namespace engine

class LosePanel : public Nuboworks::Panels::NuboPanel {
 public:
  static constexpr const char* kSkipPlacement = "Skip";

  // Scene data.
  engine::Ref<engine::TextLabel> LevelText;
  engine::Ref<engine::TextLabel> AmountCompleteText;
  engine::Ref<engine::TextLabel> ScoreText;
  engine::Ref<engine::TextLabel> BestScoreText;
  engine::Ref<engine::UiImage> ProgressFill;
  void SetTryAgainButton(engine::Ref<engine::RectTransform> button) { tryAgainButton = button; }
  void SetSkipButton(engine::Ref<engine::RectTransform> button) { skipButton = button; }
  void SetSkipProgressImage(engine::Ref<engine::UiImage> image) { skipProgressImage = image; }
  float SkipHideDelay() const { return skipHideDelay; }
  // Seconds; a negative or non-numeric value is refused with a log line.
  void SetSkipHideDelay(float seconds);
  float TryAgainDelay() const { return tryAgainDelay; }
  void SetTryAgainDelay(float seconds);
  bool RewardedVideoCompleted() const { return rewardedVideoCompleted; }

  // Bound to the try-again button.
  void OnCloseClick();
  // Bound to the skip button.
  void OnSkipClicked();

  void OnOpen() override;
  void OnUpdate() override;

 private:
  void FillTexts();
  engine::Routine SkipCountdown();
  engine::Routine ShowTryAgainLater();
  static void Show(const engine::Ref<engine::RectTransform>& button, bool shown);

  engine::Ref<engine::RectTransform> tryAgainButton;
  engine::Ref<engine::RectTransform> skipButton;
  engine::Ref<engine::UiImage> skipProgressImage;
  float skipHideDelay = 3.0f;
  float tryAgainDelay = 1.0f;
  bool rewardedVideoCompleted = false;
  engine::ScopedConnection languageLoaded;
};
