/*
 * Holds a provider's level selector and forwards level numbers to it; before Initialize() there is
 * none, and selecting gives an empty template.
 */
#include "generation/LevelSelectorAdapter.h"

#include <memory>

#include "generation/LevelProvider.h"
#include "platform/log/Log.h"

namespace Hypercasual::Core {

engine::Template LevelSelectorAdapter::Select(int level) {
  if (!selector) {
    engine::LogWarning("level selector adapter: not initialised, no level selected");
    return {};
  }
  return selector->Select(level);
}

void LevelSelectorAdapter::Initialize(LevelProvider& provider) {
  // A new selector starts the private random sequence over, while recorded choices stay in the
  // provider.
  selector = std::make_unique<LevelSelector>();
  selector->Initialize(provider);
}

}  // namespace Hypercasual::Core
