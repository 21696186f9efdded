#pragma once
// Clears everything the manager generated when this component is destroyed (with its object,
// typically), unless told not to.

#include "generation/GenerationManagerModifier.h"

class DestructionGenerationManagerModifier : public GenerationManagerModifier {
 public:
  bool ClearOnDestroy() const { return _clear; }
  void SetClearOnDestroy(bool value) { _clear = value; }

  void OnDestroy() override;

 private:
  bool _clear = true;
};
