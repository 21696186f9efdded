#pragma once
// The level number generation reads: the level manager's, or the first level when there is no
// level manager in the scene.

#include "core/LevelManager.h"
#include "core/LevelTracker.h"

inline int CurrentLevelNumber() {
  const LevelManager* manager = LevelManager::Instance();
  return manager ? manager->Level() : Hypercasual::Core::LevelTracker::DEFAULT_LEVEL;
}
