#pragma once
// What a level event tells its listeners, so that none has to ask the level manager back: the
// level number the event is about and the state the level is in as the event is raised (for
// OnLevelComplete the old number and the result, before any advance).

#include "core/LevelStateType.h"

struct LevelEvent {
  int Level = 1;
  LevelStateType State = LevelStateType::NotPlaying;

  bool IsWon() const { return State == LevelStateType::Won; }
  bool IsLost() const { return State == LevelStateType::Lost; }
};
