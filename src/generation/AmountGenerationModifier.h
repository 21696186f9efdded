#pragma once
// Generates a number of pieces and then the finish (the default manager's finish template): on
// its first frame, or, when it should not generate on start, on every level initialisation.
// Clears everything the manager generated when it is destroyed.

#include "generation/GenerationManagerModifier.h"
#include "platform/scene/Event.h"

class AmountGenerationModifier : public GenerationManagerModifier {
 public:
  int NumberOfTemplates() const { return numberOfTemplates; }
  void SetNumberOfTemplates(int value) { numberOfTemplates = value; }
  bool GenerateFinish() const { return generateFinish; }
  void SetGenerateFinish(bool value) { generateFinish = value; }
  bool ShouldGenerateOnStart() const { return shouldGenerateOnStart; }
  void SetShouldGenerateOnStart(bool value) { shouldGenerateOnStart = value; }

  void OnEnable() override;
  void OnStart() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void GenerateAll();

  int numberOfTemplates = 1;
  bool generateFinish = true;
  bool shouldGenerateOnStart = true;
  // Level completion needs nothing from this modifier, so only initialisation is followed.
  engine::ScopedConnection levelInit;
};
