/*
 * Gives a template for a level number by passing the request to its selector adapter, which it
 * builds again if missing at initialisation.
 */
#include "generation/LevelProvider.h"

#include "platform/log/Log.h"

namespace Hypercasual::Core {

LevelProvider::LevelProvider() {
  selector = std::make_unique<LevelSelectorAdapter>();
}

engine::Template LevelProvider::Provide(int level) {
  if (!selector) {
    engine::LogWarning("level provider '{}': no selector, no level provided", Name());
    return {};
  }
  return selector->Select(level);
}

void LevelProvider::Initialize() {
  // Content that took the asset away still gets a working sequence.
  if (!selector) selector = std::make_unique<LevelSelectorAdapter>();
  Provider::Initialize();
}

// Appended without a check for duplicates; numbers already in the map keep their template.
void LevelProvider::AddSceneLevel(const engine::Template& level) {
  specialLevels.push_back({level, 1, 1});
}

}  // namespace Hypercasual::Core
