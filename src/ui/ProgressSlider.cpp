/*
 * Writes the current level number and the next one into two labels, refreshing them at start, on
 * enabling and at each level change heard while enabled.
 */
#include "ui/ProgressSlider.h"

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
  // Catches up with changes missed while disabled, when no subscription was held.
  ShowLevels();
}

void ProgressSlider::OnDisable() {
  levelChange.Disconnect();
}

void ProgressSlider::ShowLevels() {
  const LevelManager* manager = LevelManager::Instance();
  if (!manager) return;
  const int level = manager->Level();
  if (auto* label = currentLevelIndicator.Get()) label->SetText(std::to_string(level));
  if (auto* label = nextLevelIndicator.Get()) label->SetText(std::to_string(level + 1));
}

}  // namespace Hypercasual::Core
