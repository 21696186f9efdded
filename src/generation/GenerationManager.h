#pragma once
// The default pipeline: a chain of pieces chosen by a provider (usually a DefaultProvider) and
// laid end to end by a DefaultGenerator, with a finish piece. Provider and generator are
// initialised just before the first generation.

#include <vector>

#include "generation/DefaultGenerator.h"
#include "generation/GenerationManagerBase.h"
#include "generation/SceneObjectProvider.h"
#include "platform/scene/Event.h"
#include "platform/scene/Template.h"

class GenerationManager : public GenerationManagerBase<SceneObjectProvider, DefaultGenerator> {
 public:
  // Valid within the call; nullptr without a generator.
  engine::Transform* EndPoint() override;
  engine::Transform* Root() const;
  // The collected pieces, oldest first.
  std::vector<engine::Ref<engine::SceneObject>> GetGeneratedObjects();
  void ClearFirst();
  void ClearLast();
  // Generate(object) with the finish template, events included.
  engine::Ref<engine::SceneObject> GenerateFinish();
  // Piece number back to 1, then the generator's position.
  void ResetGeneration();

  const engine::Template& FinishTemplate() const { return _finishTemplate; }
  void SetFinishTemplate(engine::Template value) { _finishTemplate = std::move(value); }
  bool IsInitialized() const { return isInitialized; }

  void OnCreate() override;

 private:
  void InitializeIfNeeded();

  bool isInitialized = false;
  engine::Template _finishTemplate;
  engine::ScopedConnection initializeConnection;
};
