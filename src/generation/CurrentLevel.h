#pragma once
// The level manager's level number, or the first level when there is no level manager in the
// scene. Only the pipeline's "current level" conveniences read it; everything that builds or
// plays a level is handed its number or reads it from the level's LevelInfo.

#include "core/LevelManager.h"
#include "core/LevelTracker.h"

inline int CurrentLevelNumber() {
  const LevelManager* manager = LevelManager::Instance();
  return manager ? manager->Level() : Hypercasual::Core::LevelTracker::DEFAULT_LEVEL;
}
