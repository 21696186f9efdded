#pragma once
// Pieces built in code and a default chain (provider, collector, generator, manager) on one
// object, for the generation tests.

#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "core/TargetManager.h"
#include "generation/DefaultCollector.h"
#include "generation/DefaultGenerator.h"
#include "generation/DefaultProvider.h"
#include "generation/GenerationManager.h"
#include "platform/scene/Scene.h"
#include "support/SceneFixture.h"

namespace generation_testing {

// A piece named `name` whose template stands far off (placement must override it), with a
// "Beginning" and an "Ending" child at the given local positions.
inline engine::Template Piece(const std::string& name, glm::vec3 ending = {0, 0, 1},
                              glm::vec3 beginning = {0, 0, 0}) {
  return engine::Template(name, [=](engine::SceneObject& root) {
    root.GetTransform().SetLocalPosition({100, 50, -30});
    engine::Scene& scene = root.GetScene();
    scene.CreateObject("Beginning", &root).GetTransform().SetLocalPosition(beginning);
    scene.CreateObject("Ending", &root).GetTransform().SetLocalPosition(ending);
  });
}

// A piece with no markers: a zero-length interval at its pivot.
inline engine::Template Plain(const std::string& name) {
  return engine::Template(name, nullptr);
}

// Four plain templates the provider tests choose among.
inline const engine::Template kA = Plain("A");
inline const engine::Template kB = Plain("B");
inline const engine::Template kC = Plain("C");
inline const engine::Template kD = Plain("D");

inline std::vector<std::string> Names(const std::vector<engine::Ref<engine::SceneObject>>& list) {
  std::vector<std::string> names;
  for (const auto& entry : list)
    names.push_back(entry ? entry->Name() : "<gone>");
  return names;
}

inline std::vector<std::string> Names(const std::vector<engine::Template>& list) {
  std::vector<std::string> names;
  for (const auto& t : list)
    names.push_back(t ? t.Name() : "<none>");
  return names;
}

inline glm::vec3 WorldOf(const engine::SceneObject& piece, const std::string& child) {
  const engine::SceneObject* marker = piece.FindChild(child);
  return marker ? marker->GetTransform().Position() : piece.GetTransform().Position();
}

class GenerationFixture : public testing_support::SceneFixture {
 protected:
  using Build = std::function<void(engine::SceneObject&)>;

  struct Chain {
    engine::Ref<engine::SceneObject> object;
    engine::Ref<GenerationManager> manager;
    engine::Ref<DefaultProvider> provider;
    engine::Ref<DefaultGenerator> generator;
    engine::Ref<DefaultCollector> collector;
  };

  // The chain is built inside a template, so every component is created once the whole object
  // exists, in the order added: `before`, provider, collector, generator, manager, `after`.
  Chain MakeChain(std::vector<engine::Template> pieces, const Build& after = {},
                  const Build& before = {}, glm::vec3 position = {0, 0, 0}) {
    Chain chain;
    engine::Template tmpl("Chain", [&](engine::SceneObject& o) {
      if (before) before(o);
      auto& provider = o.AddComponent<DefaultProvider>();
      provider.SetPieces(std::move(pieces));
      provider.SetKeepSameLevels(true);
      chain.provider = provider;
      chain.collector = o.AddComponent<DefaultCollector>();
      chain.generator = o.AddComponent<DefaultGenerator>();
      auto& manager = o.AddComponent<GenerationManager>();
      manager.SetProvider(&provider);
      chain.manager = manager;
      if (after) after(o);
    });
    engine::SceneObject& object =
        GetScene().Instantiate(tmpl, nullptr, position, glm::quat(1, 0, 0, 0));
    chain.object = object;
    return chain;
  }

  // Records "before" and "generate:<name>" for every generation of the manager.
  void Record(GenerationManager& manager) {
    manager.OnBeforeGenerate.SubscribeForever(Rec().Callback("before"));
    manager.OnGenerate.SubscribeForever([this](engine::Ref<engine::SceneObject> object) {
      Rec().Add("generate:" + (object ? object->Name() : std::string("<none>")));
    });
  }

  // The target the distance-based modifiers measure from.
  engine::Ref<engine::SceneObject> MakeTarget(glm::vec3 position) {
    auto& managers = Create("Targets");
    auto& targets = managers.AddComponent<Hypercasual::Core::TargetManager>();
    auto& player = Create("Player");
    player.GetTransform().SetPosition(position);
    targets.SetTarget(&player.GetTransform());
    return player;
  }

  std::vector<std::string> Take() {
    auto entries = Rec().Entries();
    Rec().Clear();
    return entries;
  }
};

}  // namespace generation_testing
