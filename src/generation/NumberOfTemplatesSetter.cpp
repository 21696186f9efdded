#include "generation/NumberOfTemplatesSetter.h"

#include "generation/AmountGenerationModifier.h"
#include "generation/CurrentLevel.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"

namespace {

int NumberOfTemplatesFor(int level) {
  if (level <= 2) return 1;
  if (level <= 6) return 2;
  if (level <= 8) return 3;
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

void NumberOfTemplatesSetter::OnCreate() {
  auto* amount = Object().GetComponent<AmountGenerationModifier>();
  if (!amount) {
    engine::LogWarning("number of templates setter on '{}': no amount modifier there", Name());
    return;
  }
  amount->SetNumberOfTemplates(NumberOfTemplatesFor(CurrentLevelNumber()));
}
