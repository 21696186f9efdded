#pragma once
// Base of the components that drive the generation manager on their own object.

#include "generation/IGenerationManager.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class GenerationManagerModifier : public engine::Component {
 public:
  // Valid within the call; nullptr when there is none.
  IGenerationManager* Manager() const { return generationManager.Get(); }

  // Finds the manager on this object; overrides call this first.
  void OnCreate() override;

 protected:
  GenerationManagerModifier() = default;

  engine::Ref<IGenerationManager> generationManager;
};
