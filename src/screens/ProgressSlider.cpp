/*
 * Writes the level numbers into two labels on start, on enable and on each level change reported
 * between enable and disable. Every path goes through one method that reads the level afresh, so
 * no number is cached here.
 */
#include "screens/ProgressSlider.h"

#include <string>

#include "core/LevelManager.h"
#include "platform/ui/TextLabel.h"

namespace Hypercasual::Core {

void ProgressSlider::OnStart() {
  ShowLevels();
}

void ProgressSlider::OnEnable() {
  if (LevelManager* manager = LevelManager::Instance())
    levelChange = manager->OnLevelChange.Subscribe([this] { ShowLevels(); });
  // Catches up on changes made while no subscription was held.
  ShowLevels();
}

void ProgressSlider::OnDisable() {
  levelChange.Disconnect();
}

void ProgressSlider::ShowLevels() {
  const LevelManager* manager = LevelManager::Instance();
  if (!manager) return;
  const int level = manager->Level();
  // The last level is followed by itself.
  const int next = level < LevelTracker::MAX_LEVEL ? level + 1 : LevelTracker::MAX_LEVEL;
  if (auto* label = currentLevelIndicator.Get()) label->SetText(std::to_string(level));
  if (auto* label = nextLevelIndicator.Get()) label->SetText(std::to_string(next));
}

}  // namespace Hypercasual::Core
