/*
 * Ties the inherited generation to the manager's OnBeforeGenerate event and unties it on the first
 * run.
 */
#include "generation/StartObjectGenerationManagerModifier.h"

void StartObjectGenerationManagerModifier::OnCreate() {
  ObjectGenerationManagerModifier::OnCreate();
  if (!_generateAutomatically) return;
  if (IGenerationManager* manager = Manager())
    beforeGenerate = manager->OnBeforeGenerate.Subscribe([this] { Generate(); });
}

void StartObjectGenerationManagerModifier::Generate() {
  // A Generate() called by hand therefore cancels the automatic one too.
  if (_generateAutomatically) beforeGenerate.Disconnect();
  ObjectGenerationManagerModifier::Generate();
}
