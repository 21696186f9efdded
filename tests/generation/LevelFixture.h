#pragma once
// A level pipeline (provider, collector, generator, manager on one object) and a level manager,
// for the level generation tests.

#include <functional>
#include <string>
#include <vector>

#include "core/LevelManager.h"
#include "generation/DefaultCollector.h"
#include "generation/GenerationFixture.h"
#include "generation/LevelGenerationManager.h"
#include "generation/LevelGenerator.h"
#include "generation/LevelProvider.h"
#include "platform/scene/Scene.h"

namespace generation_testing {

class LevelFixture : public GenerationFixture {
 protected:
  using LevelProvider = Hypercasual::Core::LevelProvider;
  using LevelGenerator = Hypercasual::Core::LevelGenerator;
  using Configure = std::function<void(LevelGenerationManager&, LevelProvider&)>;

  struct Pipeline {
    engine::Ref<engine::SceneObject> object;
    engine::Ref<LevelGenerationManager> manager;
    engine::Ref<LevelProvider> provider;
    engine::Ref<LevelGenerator> generator;
    engine::Ref<DefaultCollector> collector;
  };

  // Built inside a template, as content would wire it, so that every component exists before
  // the manager's creation hook runs. `configure` runs before any hook.
  Pipeline MakePipeline(std::vector<engine::Template> levels, const Configure& configure = {},
                        engine::SceneObject* parent = nullptr) {
    Pipeline pipeline;
    const engine::Template tmpl("Levels", [&](engine::SceneObject& o) {
      auto& provider = o.AddComponent<LevelProvider>();
      provider.SetLevels(std::move(levels));
      pipeline.provider = provider;
      pipeline.collector = o.AddComponent<DefaultCollector>();
      pipeline.generator = o.AddComponent<LevelGenerator>();
      auto& manager = o.AddComponent<LevelGenerationManager>();
      manager.SetProvider(&provider);
      pipeline.manager = manager;
      if (configure) configure(manager, provider);
    });
    pipeline.object = GetScene().Instantiate(tmpl, parent);
    return pipeline;
  }

  // A level manager at the given level number (stored, as the game would store it).
  engine::Ref<LevelManager> MakeLevelManager(int level) {
    auto& manager = Create("Managers").AddComponent<LevelManager>();
    manager.GoToLevelImmediate(level);
    return manager;
  }

  // An initialised provider on an object of its own.
  engine::Ref<LevelProvider> MakeProvider(std::vector<engine::Template> levels,
                                          std::vector<SpecialPiece> specials = {}) {
    auto& provider = Create("Provider").AddComponent<LevelProvider>();
    provider.SetLevels(std::move(levels));
    provider.SetSpecialLevels(std::move(specials));
    provider.Initialize();
    return provider;
  }

  // The provider's answers for levels 1 .. count, asked in order.
  static std::vector<std::string> Sequence(LevelProvider& provider, int count) {
    std::vector<std::string> names;
    for (int level = 1; level <= count; ++level) {
      const engine::Template t = provider.Provide(level);
      names.push_back(t ? t.Name() : "<none>");
    }
    return names;
  }
};

}  // namespace generation_testing
