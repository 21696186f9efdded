#include "app/RunLimits.h"

#include "core/LevelManager.h"
#include "platform/scene/Scene.h"

void RunLimits::Observe() {
  if (completions_.Connected()) return;
  if (LevelManager* manager = LevelManager::Instance()) {
    completions_ =
        manager->OnLevelComplete.Subscribe([this](const LevelEvent&) { ++levelsCompleted_; });
  }
}

bool RunLimits::Reached(const engine::Scene& scene) const {
  if (levels_ && levelsCompleted_ >= *levels_) return true;
  return seconds_ && scene.GetClock().GameTime() >= *seconds_ - 1e-9;
}
