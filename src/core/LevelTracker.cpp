#include "core/LevelTracker.h"

#include <algorithm>
#include <cmath>

#include "platform/log/Log.h"
#include "platform/scene/Scene.h"
#include "platform/storage/SettingsStore.h"

namespace Hypercasual::Core {

void LevelTracker::Initialize() {
  level = DEFAULT_LEVEL;
  engine::Scene* scene = engine::Scene::Current();
  if (!scene || !scene->Settings().HasKey(LEVEL_KEY)) return;
  // 0 is never stored, so it also stands for a value that is not a number.
  const int stored = scene->Settings().GetInt(LEVEL_KEY, 0);
  if (stored >= DEFAULT_LEVEL && stored <= MAX_LEVEL) {
    level = stored;
    return;
  }
  // A stored number the tracker would never have written reads as the default.
  engine::LogWarning("levels: the stored {} in {} is not a level from {} to {}; playing level {}",
                     LEVEL_KEY, scene->Settings().File().string(), DEFAULT_LEVEL, MAX_LEVEL,
                     DEFAULT_LEVEL);
}

void LevelTracker::SetLevel(int value) {
  if (value <= 0) return;
  // The last level is played again and again rather than counted past.
  value = std::min(value, MAX_LEVEL);
  level = value;
  if (engine::Scene* scene = engine::Scene::Current()) scene->Settings().SetInt(LEVEL_KEY, value);
  OnLevelChange.Raise();
}

void LevelTracker::SetProgress(float value) {
  progress = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
  OnProgressChange.Raise();
}

}  // namespace Hypercasual::Core
