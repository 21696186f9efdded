/*
 * Empties the generation manager on destruction, provided the manager still exists.
 */
#include "generation/DestructionGenerationManagerModifier.h"

void DestructionGenerationManagerModifier::OnDestroy() {
  if (!_clear) return;
  if (IGenerationManager* manager = Manager()) manager->Clear();
}
