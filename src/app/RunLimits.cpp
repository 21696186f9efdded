#include "app/RunLimits.h"

#include "core/LevelManager.h"
#include "platform/scene/Scene.h"

void RunLimits::Observe() {
  if (completions_.Connected()) return;
  if (LevelManager* manager = LevelManager::Instance()) {
    // A level set up again without being played out (leaving the ball shop) is no level played.
    completions_ = manager->OnLevelComplete.Subscribe([this](const LevelEvent& level) {
      if (level.IsWon() || level.IsLost()) ++levelsCompleted_;
    });
  }
}

bool RunLimits::Reached(const engine::Scene& scene) const {
  if (levels_ && levelsCompleted_ >= *levels_) return true;
  return seconds_ && scene.GetClock().GameTime() >= *seconds_ - 1e-9;
}
