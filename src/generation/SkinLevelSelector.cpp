/*
 * Picks one decoration template by level number at creation and instantiates it as a child of its
 * own object.
 */
#include "generation/SkinLevelSelector.h"

#include "core/LevelInfo.h"
#include "generation/LevelCycle.h"
#include "platform/log/Log.h"
#include "platform/scene/Scene.h"

void SkinLevelSelector::OnCreate() {
  // Leaving here also keeps a list size of zero away from LevelCycleIndex().
  if (levels.empty()) {
    engine::LogWarning("skin level selector '{}': no decorations", Name());
    return;
  }
  if (period < 0) engine::LogWarning("skin level selector '{}': period {} < 0", Name(), period);
  const std::size_t index = LevelCycleIndex(LevelInfo::LevelOf(Object()), period, levels.size());
  // An unset entry still takes its turn in the cycle.
  if (const engine::Template& decoration = levels[index]) {
    GetScene().Instantiate(decoration, &Object());
  } else {
    engine::LogWarning("skin level selector '{}': decoration {} is missing", Name(), index);
  }
}
