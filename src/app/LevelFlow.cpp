/*
 * Puts the score manager on the managers object, then instantiates a separate object that
 * generates levels from the loaded templates, and adds the level controller last.
 */
#include "app/LevelFlow.h"

#include "content/LevelTemplateLibrary.h"
#include "core/LevelController.h"
#include "gameplay/ScoreManager.h"
#include "generation/DefaultCollector.h"
#include "generation/LevelGenerationManager.h"
#include "generation/LevelGenerator.h"
#include "generation/LevelProvider.h"
#include "platform/scene/Scene.h"

void AddLevelFlow(engine::Scene& scene, engine::SceneObject& managers) {
  managers.AddComponent<ScoreManager>();
  const content::LevelTemplateLibrary library = content::LevelTemplateLibrary::Load(scene.Assets());
  // Made as one template, so the manager finds its generator and provider when it is created.
  const engine::Template pipeline("Level Generation", [&library](engine::SceneObject& object) {
    // The builder holds the library by reference, so it has to run before this function returns.
    auto& provider = object.AddComponent<Hypercasual::Core::LevelProvider>();
    provider.SetLevels(library.Levels());
    provider.SetSpecialLevels(library.SpecialLevels());
    object.AddComponent<DefaultCollector>();
    object.AddComponent<Hypercasual::Core::LevelGenerator>();
    // The manager gets a pointer to the provider beside it on the same object, filled above.
    object.AddComponent<LevelGenerationManager>().SetProvider(&provider);
  });
  scene.Instantiate(pipeline);
  managers.AddComponent<LevelController>();
}
