#include "core/LevelTracker.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Scene.h"
#include "platform/storage/SettingsStore.h"

namespace Hypercasual::Core {

void LevelTracker::Initialize() {
  engine::Scene* scene = engine::Scene::Current();
  const int stored = scene ? scene->Settings().GetInt(LEVEL_KEY, DEFAULT_LEVEL) : DEFAULT_LEVEL;
  // A stored number the tracker would never have written reads as the default.
  level = stored > 0 ? stored : DEFAULT_LEVEL;
}

void LevelTracker::SetLevel(int value) {
  if (value <= 0) return;
  level = value;
  if (engine::Scene* scene = engine::Scene::Current()) scene->Settings().SetInt(LEVEL_KEY, value);
  OnLevelChange.Raise();
}

void LevelTracker::SetProgress(float value) {
  progress = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
  OnProgressChange.Raise();
}

}  // namespace Hypercasual::Core
