/*
 * Assembles the objects that make up the level flow. The score goes on the managers object first,
 * then the authored levels are loaded and a pipeline object is built with three providers, a
 * collector, a generator and the managers that use them, and the level controller is added last.
 */
#include "flow/LevelFlow.h"

#include "content/LevelTemplateLibrary.h"
#include "flow/LevelController.h"
#include "gameplay/ScoreManager.h"
#include "generation/DefaultCollector.h"
#include "generation/LevelGenerationManager.h"
#include "generation/LevelGenerator.h"
#include "generation/LevelProvider.h"
#include "generation/ShorterLevels.h"
#include "platform/scene/Scene.h"

namespace {

using Hypercasual::Core::LevelProvider;

// Each provider gets its own list of levels, but all three share the library's special levels.
LevelProvider& AddProvider(engine::SceneObject& object, std::vector<engine::Template> levels,
                           const content::LevelTemplateLibrary& library) {
  auto& provider = object.AddComponent<LevelProvider>();
  provider.SetLevels(std::move(levels));
  provider.SetSpecialLevels(library.SpecialLevels());
  return provider;
}

}  // namespace

void AddLevelFlow(engine::Scene& scene, engine::SceneObject& managers) {
  managers.AddComponent<ScoreManager>();
  // The template below captures this local by reference, so the template must not be kept or
  // instantiated after this function returns.
  const content::LevelTemplateLibrary library = content::LevelTemplateLibrary::Load(scene.Assets());
  // Made as one template, so the manager finds its generator and provider when it is created.
  const engine::Template pipeline("Level Generation", [&library](engine::SceneObject& object) {
    engine::Scene& own = object.GetScene();
    // The control provider plays first; the cohort's own takes over from the first completion.
    LevelProvider& control = AddProvider(object, library.Levels(), library);
    // This provider and the boss one sit on child objects, leaving the control provider as the
    // only one on the pipeline's own object.
    LevelProvider& cupsOnPole = AddProvider(own.CreateObject("Cups On Pole Levels", &object),
                                            library.CupsOnPoleLevels(), library);
    LevelProvider& boss =
        AddProvider(own.CreateObject("Boss Levels", &object), library.BossLevels(), library);
    object.AddComponent<DefaultCollector>();
    object.AddComponent<Hypercasual::Core::LevelGenerator>();
    object.AddComponent<LevelGenerationManager>().SetProvider(&control);
    auto& shorter = object.AddComponent<ShorterLevels>();
    shorter.SetControlProvider(&control);
    shorter.SetCupsOnPoleProvider(&cupsOnPole);
    shorter.SetBossProvider(&boss);
  });
  scene.Instantiate(pipeline);
  // Added after the pipeline, so the generation manager exists before the controller handles its
  // first level event.
  managers.AddComponent<LevelController>();
}
