#pragma once
// Ends a chain with a finish object, and by default stops the endless generation on the same
// object.

#include "generation/ObjectGenerationManagerModifier.h"

class FinishObjectGenerationManagerModifier : public ObjectGenerationManagerModifier {
 public:
  bool StopEndlessGeneration() const { return _stopEndlessGeneration; }
  void SetStopEndlessGeneration(bool value) { _stopEndlessGeneration = value; }

  // Generates the finish, then disables the endless modifier here, if any.
  void Generate() override;

 private:
  bool _stopEndlessGeneration = true;
};
