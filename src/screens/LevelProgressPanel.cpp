/*
 * Drives one of two sliders, picked by progressSliderType, from the level manager's progress.
 * OnCreate activates the chosen slider's object and turns the other off. Enabling copies the
 * current progress and then follows the progress and level events, and disabling drops those
 * connections. Refresh, run at opening and at the end of a cohort change, opens or closes the
 * panel by the BossLevel switch and the level's state.
 */
#include "screens/LevelProgressPanel.h"

#include "core/LevelManager.h"
#include "experiments/ABSettings.h"
#include "experiments/ABTestsManager.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "screens/FillProgressSlider.h"
#include "screens/StageProgressSlider.h"

namespace Hypercasual::Core {
void LevelProgressPanel::OnCreate() {
  NuboPanel::OnCreate();
  StageProgressSlider* stage = stageProgressSlider.Get();
  FillProgressSlider* fill = fillProgressSlider.Get();
  switch (progressSliderType) {
    case ProgressSliderType::Stage:
      if (stage) stage->Object().SetActive(true);
      if (fill) fill->Object().SetActive(false);
      break;
    case ProgressSliderType::Fill:
      if (stage) stage->Object().SetActive(false);
      if (fill) fill->Object().SetActive(true);
      break;
  }
}

void LevelProgressPanel::OnInit() {
  // OnDisable leaves this connection alone, so a cohort change still reaches a disabled panel and
  // can open it again.
  if (ABTestsManager* cohorts = ABTestsManager::Instance())
    cohortChangeEnd = cohorts->CohortChangeEnd.Subscribe([this] { Refresh(); });
  // "OnInit <name>" is already logged by the panel framework.
  if (ReplacedByBossProgress()) {
    engine::LogInfo("CloseImmediately {}", Name());
    CloseImmediately(true);
  }
}

void LevelProgressPanel::OnOpen() {
  Refresh();
}

void LevelProgressPanel::Refresh() {
  const LevelManager* level = LevelManager::Instance();
  const bool waitingOrPlaying = level && (level->IsNotPlaying() || level->IsPlaying());
  // A missing level manager counts as neither waiting nor playing, so the panel closes.
  if (ReplacedByBossProgress() || !waitingOrPlaying) {
    CloseImmediately(true);
  } else {
    Open();
  }
}

float LevelProgressPanel::Fill() const {
  switch (progressSliderType) {
    case ProgressSliderType::Stage:
      if (const StageProgressSlider* stage = stageProgressSlider.Get()) return stage->Fill();
      break;
    case ProgressSliderType::Fill:
      if (const FillProgressSlider* fill = fillProgressSlider.Get()) return fill->Fill();
      break;
  }
  // Also reached when the reference to the chosen slider is empty.
  return 0.0f;
}

void LevelProgressPanel::SetFill(float value) {
  switch (progressSliderType) {
    case ProgressSliderType::Stage:
      if (StageProgressSlider* stage = stageProgressSlider.Get()) stage->SetFill(value);
      break;
    case ProgressSliderType::Fill:
      if (FillProgressSlider* fill = fillProgressSlider.Get()) fill->SetFill(value);
      break;
  }
}

void LevelProgressPanel::OnEnable() {
  // Catches up with whatever changed while the panel was disabled, since the events tell only of
  // later changes.
  FillFromTracker();
  if (LevelManager* level = LevelManager::Instance()) {
    progressChange = level->OnProgressChange.Subscribe([this] { FillFromTracker(); });
    levelChange = level->OnLevelChange.Subscribe([this] { FillFromTracker(); });
  }
  // The buttons are connected in any build; PreviousLevel and NextLevel themselves test
  // developmentBuild.
  if (engine::Button* button = previousLevelButtonDEBUG.Get())
    previousClick = button->OnClick.Subscribe([this] { PreviousLevel(); });
  if (engine::Button* button = nextLevelButtonDEBUG.Get())
    nextClick = button->OnClick.Subscribe([this] { NextLevel(); });
}

void LevelProgressPanel::OnDisable() {
  progressChange.Disconnect();
  levelChange.Disconnect();
  previousClick.Disconnect();
  nextClick.Disconnect();
}

bool LevelProgressPanel::ReplacedByBossProgress() const {
  const ABSettings* switches = ABSettings::Instance();
  // No ABSettings counts as no, so this bar stays in use; LevelBossProgressPanel closes itself in
  // that case.
  return switches && switches->BossLevel;
}

void LevelProgressPanel::FillFromTracker() {
  if (const LevelManager* level = LevelManager::Instance()) SetFill(level->Progress());
}

void LevelProgressPanel::NextLevel() {
  LevelManager* level = LevelManager::Instance();
  if (!developmentBuild || !level) return;
  // The number is stepped first, so that ReplayLevel restarts or completes the level under its new
  // number.
  level->GoToNextLevelImmediate();
  ReplayLevel();
}

void LevelProgressPanel::PreviousLevel() {
  LevelManager* level = LevelManager::Instance();
  if (!developmentBuild || !level) return;
  level->GoToPreviousLevelImmediate();
  ReplayLevel();
}

void LevelProgressPanel::ReplayLevel() {
  LevelManager* level = LevelManager::Instance();
  if (!level) return;
  if (level->IsPlaying()) {
    level->RestartLevel();
  } else {
    level->CompleteLevel();
  }
}

}  // namespace Hypercasual::Core
