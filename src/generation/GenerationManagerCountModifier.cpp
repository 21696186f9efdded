#include "generation/GenerationManagerCountModifier.h"

#include "generation/AmountGenerationModifier.h"
#include "generation/CurrentLevel.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"

namespace {

int NumberOfTemplatesFor(int level) {
  switch (level % 4) {
    case 0:
      return 3;
    case 1:
      return 2;
    case 2:
      return 3;
    default:
      return 4;
  }
}

}  // namespace

void GenerationManagerCountModifier::OnCreate() {
  auto* amount = Object().GetComponent<AmountGenerationModifier>();
  if (!amount) {
    engine::LogWarning("generation count modifier on '{}': no amount modifier there", Name());
    return;
  }
  amount->SetNumberOfTemplates(NumberOfTemplatesFor(CurrentLevelNumber()));
}
