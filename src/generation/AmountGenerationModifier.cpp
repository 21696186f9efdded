/*
 * Asks the manager for a set number of pieces, at start or on level initialisation as the flag
 * says. Both routes end in GenerateAll, and without a manager nothing happens.
 */
#include "generation/AmountGenerationModifier.h"

#include "core/LevelManager.h"
#include "generation/GenerationManager.h"

void AmountGenerationModifier::OnEnable() {
  if (LevelManager* levels = LevelManager::Instance()) {
    levelInit = levels->OnLevelInit.Subscribe([this](const LevelEvent&) {
      // The flag is read when the event comes, so changing it after enabling still takes effect.
      if (!shouldGenerateOnStart) GenerateAll();
    });
  }
}

void AmountGenerationModifier::OnStart() {
  if (shouldGenerateOnStart) GenerateAll();
}

void AmountGenerationModifier::OnDisable() {
  levelInit.Disconnect();
}

void AmountGenerationModifier::OnDestroy() {
  if (IGenerationManager* manager = Manager()) manager->Clear();
}

void AmountGenerationModifier::GenerateAll() {
  IGenerationManager* manager = Manager();
  if (!manager) return;
  // Pieces come first so that the finish follows them.
  manager->Generate(numberOfTemplates);
  // Only the default manager has a finish template.
  if (generateFinish) {
    if (auto* withFinish = dynamic_cast<::GenerationManager*>(manager))
      withFinish->GenerateFinish();
  }
}
