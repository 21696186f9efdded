#pragma once
// Ties one provider and one generator together and raises events around each generation.
//
//   Generate():  OnBeforeGenerate, generator.Generate(provider.Provide()), OnGenerate(result).
//
// OnGenerate is raised only when something was generated: an empty provider or a missing part
// logs a line and ends the step after OnBeforeGenerate. The generator is found at creation (the
// first TGenerator on the manager's object or below it); the provider is wired by content.
//
// Generate(object) of another kind than TGenerationData is logged and does nothing, events
// included. A derived manager that declares any Generate or Clear hides these overloads: add
// `using GenerationManagerBase::Generate;` (and Clear) to keep them; Generate() itself is fixed.
//
// Named Base because the default pipeline's manager is GenerationManager, and C++ cannot give a
// class template and a class one name.

#include <cmath>
#include <variant>

#include "generation/Collector.h"
#include "generation/GenerationObject.h"
#include "generation/IGenerationManager.h"
#include "platform/log/Log.h"
#include "platform/scene/Event.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Routine.h"

template <class TProvider, class TGenerator, class TGenerationData = engine::Template,
          class TGenerationResult = engine::Ref<engine::SceneObject>>
class GenerationManagerBase : public IGenerationManager {
 public:
  // Raised after each generation with what it made.
  engine::Event<TGenerationResult> OnGenerate;

  // Valid within the call; nullptr when unset or gone.
  TProvider* Provider() const { return provider.Get(); }
  void SetProvider(TProvider* value) { provider = value; }
  TGenerator* Generator() const { return generator.Get(); }

  void Generate() final {
    OnBeforeGenerate.Raise();
    TGenerationResult result = InlineGenerate();
    if (result) OnGenerate.Raise(result);
  }
  void Generate(int quantity) override {
    for (int i = 0; i < quantity; ++i)
      Generate();
  }
  GenerationObject Generate(const GenerationObject& object) override {
    if (!std::holds_alternative<TGenerationData>(object)) {
      engine::LogError("generation manager '{}': asked to generate an object of another kind",
                       Name());
      return {};
    }
    OnBeforeGenerate.Raise();
    TGenerationResult result = InlineGenerate(object);
    if (!result) return {};
    OnGenerate.Raise(result);
    return result;
  }
  // Generate(object) for an item of the manager's own kind.
  TGenerationResult Generate(const TGenerationData& data) {
    const GenerationObject result = Generate(GenerationObject(data));
    const auto* typed = std::get_if<TGenerationResult>(&result);
    return typed ? *typed : TGenerationResult{};
  }

  ::Collector* BaseCollector() final {
    TGenerator* g = generator.Get();
    return g ? g->BaseCollector() : nullptr;
  }
  void Clear() final {
    if (TGenerator* g = generator.Get()) g->Clear();
  }
  void Clear(float seconds) final { StartRoutine(ClearAfter(seconds)); }
  void Clear(const GenerationObject& object) final {
    if (TGenerator* g = generator.Get()) g->Clear(object);
  }
  engine::SceneObject& Self() final { return Object(); }
  engine::Transform* EndPoint() override = 0;

  // Looks provider and generator up again on the manager's object and below it.
  void ForceReset() {
    provider = Object().template GetComponentInChildren<TProvider>();
    generator = Object().template GetComponentInChildren<TGenerator>();
  }

  void OnCreate() override { generator = Object().template GetComponentInChildren<TGenerator>(); }

 protected:
  GenerationManagerBase() = default;

  virtual TGenerationResult InlineGenerate() {
    TProvider* p = provider.Get();
    TGenerator* g = generator.Get();
    if (!p || !g) {
      engine::LogWarning("generation manager '{}': no {}, nothing generated", Name(),
                         p ? "generator" : "provider");
      return {};
    }
    return g->Generate(p->Provide());
  }
  virtual TGenerationResult InlineGenerate(const GenerationObject& object) {
    const auto* data = std::get_if<TGenerationData>(&object);
    TGenerator* g = generator.Get();
    if (!data || !g) {
      engine::LogWarning("generation manager '{}': nothing generated", Name());
      return {};
    }
    return g->Generate(*data);
  }

  engine::Ref<TProvider> provider;
  engine::Ref<TGenerator> generator;

 private:
  // Belongs to the manager, so it ends with the manager or the deactivation of its object.
  engine::Routine ClearAfter(float seconds) {
    co_await engine::WaitSeconds{std::isfinite(seconds) ? seconds : 0.0f};
    Clear();
  }
};
