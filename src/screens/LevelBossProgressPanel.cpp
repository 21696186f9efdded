/*
 * Shows the numbers of the current level's group, colours the images up to that level and moves a
 * slider through the group. OnInit counts the child labels into step, on which all the group
 * arithmetic rests, and subscribes to the level, progress and cohort events. Refresh decides from
 * the BossLevel switch and the level's state whether the panel is open.
 */
#include "screens/LevelBossProgressPanel.h"

#include <string>

#include "core/LevelManager.h"
#include "experiments/ABSettings.h"
#include "experiments/ABTestsManager.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiImage.h"

namespace Hypercasual::Core {

int LevelBossProgressPanel::PlaceInGroup() const {
  const LevelManager* manager = LevelManager::Instance();
  if (!manager || step <= 0) return 0;
  // Levels count from 1: with step 5, level 7 gives 6 % 5 = 1, the second place. A C++ remainder
  // takes the sign of the dividend, so a level below 1 needs step added.
  const int r = (manager->Level() - 1) % step;
  return r < 0 ? r + step : r;
}

void LevelBossProgressPanel::OnInit() {
  levels.clear();
  for (engine::TextLabel* label : Object().GetComponentsInChildren<engine::TextLabel>(true))
    levels.emplace_back(label);
  step = static_cast<int>(levels.size());
  if (LevelManager* manager = LevelManager::Instance()) {
    levelChange = manager->OnLevelChange.Subscribe([this] { OnLevelChange(); });
    progressChange = manager->OnProgressChange.Subscribe([this] { OnProgressChange(); });
  }
  // Both are called once by hand, after step is known, because the events tell only of later
  // changes.
  OnLevelChange();
  OnProgressChange();
  if (ABTestsManager* cohorts = ABTestsManager::Instance())
    cohortChangeEnd = cohorts->CohortChangeEnd.Subscribe([this] { Refresh(); });
}

void LevelBossProgressPanel::OnOpen() {
  Refresh();
}

void LevelBossProgressPanel::OnOpenEnd() {
  engine::LogInfo("{} OnOpenEnd", Object().Name());
}

void LevelBossProgressPanel::Refresh() {
  const ABSettings* switches = ABSettings::Instance();
  const LevelManager* manager = LevelManager::Instance();
  const bool waitingOrPlaying = manager && (manager->IsPlaying() || manager->IsNotPlaying());
  if (!switches || !switches->BossLevel || !waitingOrPlaying) {
    CloseImmediately(true);
  } else {
    Open();
  }
}

void LevelBossProgressPanel::OnLevelChange() {
  const LevelManager* manager = LevelManager::Instance();
  if (!manager) return;
  const int level = manager->Level();
  // Level 7 with step 5 has place 1, so the labels read 6 to 10 and the images of 6 and 7 get the
  // active colour.
  const int first = level - PlaceInGroup();
  for (std::size_t a = 0; a < levels.size(); ++a) {
    const int number = first + static_cast<int>(a);
    if (engine::TextLabel* label = levels[a].Get()) label->SetText(std::to_string(number));
    engine::UiImage* image = a < images.size() ? images[a].Get() : nullptr;
    if (image) image->SetColor(number > level ? idle : active);
  }
}

void LevelBossProgressPanel::OnProgressChange() {
  const LevelManager* manager = LevelManager::Instance();
  engine::Slider* slider = progressSlider.Get();
  if (!manager || !slider) return;
  // Each place counts 2, and the level's progress adds to it. With step 5 the span is 7: place 1
  // at progress 0.5 gives 2.5 / 7 = 0.36, and place 3 at progress 1 gives 7 / 7, a full bar. Fewer
  // than two labels make the span negative, and the slider is left alone.
  const int span = 2 * step - 3;
  if (span <= 0) return;
  slider->SetValue((manager->Progress() + 2.0f * static_cast<float>(PlaceInGroup())) /
                   static_cast<float>(span));
}

void LevelBossProgressPanel::Next() {
  LevelManager* manager = LevelManager::Instance();
  if (!developmentBuild || !manager) return;
  manager->GoToNextLevelImmediate();
  ReplayLevel();
}

void LevelBossProgressPanel::Previous() {
  LevelManager* manager = LevelManager::Instance();
  if (!developmentBuild || !manager) return;
  manager->GoToPreviousLevelImmediate();
  ReplayLevel();
}

void LevelBossProgressPanel::ReplayLevel() {
  LevelManager* manager = LevelManager::Instance();
  if (!manager) return;
  if (manager->IsPlaying()) {
    manager->RestartLevel();
  } else {
    manager->CompleteLevel();
  }
}

}  // namespace Hypercasual::Core
