/*
 * Fills the lose screen and runs its timed buttons. Opening asks for the texts once the language
 * is loaded, then either shows the skip button with a countdown and brings the try-again button
 * later, or, with no rewarded video available, shows try-again at once. A completed video sets
 * rewardedVideoCompleted, which OnUpdate uses up to move on to the next level and open the start
 * panel.
 */
#include "screens/LosePanel.h"

#include <cmath>
#include <string>

#include "core/LevelManager.h"
#include "gameplay/ScoreManager.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/sdk/PublisherSdk.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiImage.h"
#include "screens/ResultScreenClose.h"
#include "screens/ScreenTexts.h"
#include "screens/StartPanel.h"
#include "ui/PanelManager.h"

namespace {

bool ValidDelay(float seconds, const char* what) {
  // Infinity is refused as well as NaN, since a countdown to it would never end. Zero passes. On a
  // refusal the setters keep the old delay.
  if (std::isfinite(seconds) && seconds >= 0) return true;
  engine::LogWarning("LosePanel: {} of {} s refused", what, seconds);
  return false;
}

}  // namespace

void LosePanel::SetSkipHideDelay(float seconds) {
  if (ValidDelay(seconds, "skip offer time")) skipHideDelay = seconds;
}

void LosePanel::SetTryAgainDelay(float seconds) {
  if (ValidDelay(seconds, "try-again delay")) tryAgainDelay = seconds;
}

void LosePanel::Show(const engine::Ref<engine::RectTransform>& button, bool shown) {
  if (engine::RectTransform* rect = button.Get()) rect->Object().SetActive(shown);
}

void LosePanel::OnOpen() {
  languageLoaded = ScreenTexts::FillWhenLoaded([this] { FillTexts(); });
  if (engine::UiImage* fill = ProgressFill.Get()) {
    if (const LevelManager* level = LevelManager::Instance())
      fill->SetFillAmount(level->Progress());
  }
  // A reward that arrived after an earlier lose screen closed must not skip this level.
  rewardedVideoCompleted = false;
  engine::PublisherSdk* sdk = engine::PublisherSdk::Of(GetScene());
  if (sdk && sdk->IsRewardedVideoAvailable()) {
    sdk->OnRewardedVideoButtonShown(kSkipPlacement);
    Show(skipButton, true);
    Show(tryAgainButton, false);
    // The two routines run side by side: with the default delays try-again appears after 1 s,
    // while the skip button stays until 3 s.
    StartRoutine(SkipCountdown());
    StartRoutine(ShowTryAgainLater());
  } else {
    Show(tryAgainButton, true);
    Show(skipButton, false);
  }
}

void LosePanel::FillTexts() {
  for (const auto* label : {&LevelText, &AmountCompleteText, &ScoreText, &BestScoreText})
    ScreenTexts::UseLanguageFont(label->Get());
  const LevelManager* level = LevelManager::Instance();
  const ScoreManager* score = ScoreManager::Instance();
  // Without its manager, a group of labels keeps the text it had.
  if (level) {
    if (auto* label = LevelText.Get()) label->SetText(ScreenTexts::LevelLine(level->Level()));
    if (auto* label = AmountCompleteText.Get())
      label->SetText(ScreenTexts::CompleteLine(level->Progress()));
  }
  if (score) {
    if (auto* label = ScoreText.Get()) label->SetText(std::to_string(score->Score()));
    if (auto* label = BestScoreText.Get())
      label->SetText(ScreenTexts::BestLine(score->BestScore()));
  }
}

engine::Routine LosePanel::SkipCountdown() {
  // With a delay of 3 s the fill starts at 1 and is 0.5 after 1.5 s. A delay of 0 never enters the
  // loop, so nothing is divided by zero and the button goes at once.
  for (float t = 0; t < skipHideDelay; t += GetScene().GetClock().FrameDeltaTime()) {
    if (engine::UiImage* image = skipProgressImage.Get())
      image->SetFillAmount(1.0f - t / skipHideDelay);
    co_await engine::NextFrame{};
  }
  Show(skipButton, false);
}

engine::Routine LosePanel::ShowTryAgainLater() {
  co_await engine::WaitSeconds{tryAgainDelay};
  Show(tryAgainButton, true);
}

void LosePanel::OnSkipClicked() {
  engine::PublisherSdk* sdk = engine::PublisherSdk::Of(GetScene());
  if (!sdk) return;
  // The panel may be gone when the video ends; the handle tells.
  engine::Ref<LosePanel> self(this);
  sdk->ShowRewardedVideo(
      [self](bool completed) {
        if (LosePanel* panel = self.Get(); panel && completed) panel->rewardedVideoCompleted = true;
      },
      kSkipPlacement);
}

void LosePanel::OnUpdate() {
  if (!rewardedVideoCompleted) return;
  engine::LogInfo("RewardedVideoOnComplete");
  // Cleared before the level is changed, so that one completed video skips one level even if this
  // panel is updated again.
  rewardedVideoCompleted = false;
  if (LevelManager* level = LevelManager::Instance()) {
    level->GoToNextLevel(true);
    level->CompleteLevel();
  }
  // Opened even without a level manager, in which case no level is skipped.
  Nuboworks::Panels::PanelManager::Open<StartPanel>();
}

void LosePanel::OnCloseClick() {
  ResultScreenClose::Run(GetScene());
}
