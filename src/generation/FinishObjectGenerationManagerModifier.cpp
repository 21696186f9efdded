/*
 * Generates through the base class first, then disables the endless modifier whatever that call
 * produced, so no further pieces follow from it.
 */
#include "generation/FinishObjectGenerationManagerModifier.h"

#include "generation/EndlessGenerationManagerModifier.h"
#include "platform/scene/SceneObject.h"

void FinishObjectGenerationManagerModifier::Generate() {
  ObjectGenerationManagerModifier::Generate();
  if (!_stopEndlessGeneration) return;
  if (auto* endless = Object().GetComponent<EndlessGenerationManagerModifier>())
    endless->SetEnabled(false);
}
