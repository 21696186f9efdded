/*
 * Picks one environment from the level number and activates it, once, at creation.
 */
#include "generation/EnvironmentSetter.h"

#include "core/LevelInfo.h"
#include "generation/LevelCycle.h"
#include "platform/log/Log.h"

void EnvironmentSetter::OnCreate() {
  // An empty list has no valid index, so it must return before the lookup.
  if (environments.empty()) {
    engine::LogWarning("environment setter '{}': no environments", Name());
    return;
  }
  // Only logged; the value is still passed on to LevelCycleIndex.
  if (period < 0) engine::LogWarning("environment setter '{}': period {} < 0", Name(), period);
  const std::size_t index =
      LevelCycleIndex(level.value_or(LevelInfo::LevelOf(Object())), period, environments.size());
  if (engine::SceneObject* environment = environments[index].Get()) {
    environment->SetActive(true);
  } else {
    engine::LogWarning("environment setter '{}': environment {} is missing", Name(), index);
  }
}
