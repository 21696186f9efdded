#pragma once
// The 1-based level number, persisted under "Level", and the in-memory progress through it.

#include "platform/scene/Event.h"

namespace Hypercasual::Core {

class LevelTracker {
 public:
  static constexpr int DEFAULT_LEVEL = 1;
  static constexpr const char* LEVEL_KEY = "Level";

  // Raised after every accepted change of Level.
  engine::Event<> OnLevelChange;
  // Raised after every set of Progress, changed or not.
  engine::Event<> OnProgressChange;

  // Loads the stored level number; raises nothing.
  void Initialize();

  int Level() const { return level; }
  // A value of 0 or less is ignored entirely: nothing stored, no event.
  void SetLevel(int value);
  float Progress() const { return progress; }
  // Clamped to [0, 1]; never stored.
  void SetProgress(float value);

 private:
  int level = DEFAULT_LEVEL;
  float progress = 0;
};

}  // namespace Hypercasual::Core
