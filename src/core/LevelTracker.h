#pragma once
// The 1-based level number, persisted under "Level", and the in-memory progress through it.

#include "platform/scene/Event.h"

namespace Hypercasual::Core {

class LevelTracker {
 public:
  static constexpr int DEFAULT_LEVEL = 1;
  // The highest level: far beyond any player, and low enough that nothing computing with a
  // level number (the next one, seeds, cycles) comes near overflowing.
  static constexpr int MAX_LEVEL = 1000000;
  static constexpr const char* LEVEL_KEY = "Level";

  // Raised after every accepted change of Level.
  engine::Event<> OnLevelChange;
  // Raised after every set of Progress, changed or not.
  engine::Event<> OnProgressChange;

  // Loads the stored level number (one that is not a level from 1 to MAX_LEVEL reads as
  // DEFAULT_LEVEL, with a log line); raises nothing.
  void Initialize();

  int Level() const { return level; }
  // A value of 0 or less is ignored entirely: nothing stored, no event. One above MAX_LEVEL is
  // MAX_LEVEL.
  void SetLevel(int value);
  float Progress() const { return progress; }
  // Clamped to [0, 1]; never stored.
  void SetProgress(float value);

 private:
  int level = DEFAULT_LEVEL;
  float progress = 0;
};

}  // namespace Hypercasual::Core
