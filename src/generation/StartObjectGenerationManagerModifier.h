#pragma once
// Puts a start object first in the chain: when it generates automatically, it generates its
// template once, just before the manager's first generation.

#include "generation/ObjectGenerationManagerModifier.h"
#include "platform/scene/Event.h"

class StartObjectGenerationManagerModifier : public ObjectGenerationManagerModifier {
 public:
  bool GenerateAutomatically() const { return _generateAutomatically; }
  void SetGenerateAutomatically(bool value) { _generateAutomatically = value; }

  // When automatic, stops listening first, so the start object is made only once.
  void Generate() override;

  // Finds the manager and, when automatic, listens to its OnBeforeGenerate.
  void OnCreate() override;

 private:
  bool _generateAutomatically = true;
  engine::ScopedConnection beforeGenerate;
};
