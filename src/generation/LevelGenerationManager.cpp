/*
 * Ties a level provider to a level generator behind one manager per run. A level number goes to
 * the provider for a template, and the template goes to the generator, which builds, places and
 * records the object; level lookups and clears go straight to the generator. OnCreate has to run
 * before generation, because it initialises both halves. Without the half it needs, a level lookup
 * returns nothing, a clear does nothing, and generation logs a warning.
 */
#include "generation/LevelGenerationManager.h"

#include <cmath>

#include "core/SceneSingleton.h"
#include "platform/log/Log.h"

using Hypercasual::Core::LevelGenerator;
using Hypercasual::Core::LevelProvider;

namespace {

bool HasActiveChild(const engine::SceneObject& object) {
  for (std::size_t i = 0; i < object.ChildCount(); ++i) {
    if (object.Child(i).ActiveSelf()) return true;
  }
  return false;
}

// A NaN or infinite delay becomes 0, so a delayed clear can't wait for a time that never arrives;
// negative values pass through unchanged.
float Seconds(float seconds) {
  return std::isfinite(seconds) ? seconds : 0.0f;
}

}  // namespace

LevelGenerationManager* LevelGenerationManager::Instance() {
  return SceneSingletonEmbedded<LevelGenerationManager>(nullptr).Instance();
}

void LevelGenerationManager::SetSceneLevel(engine::SceneObject* placed, engine::Template madeFrom) {
  sceneLevel = placed;
  sceneLevelTemplate = std::move(madeFrom);
}

engine::Template LevelGenerationManager::GetTemplate() {
  LevelProvider* p = Provider();
  return p ? p->Provide() : engine::Template();
}

// Asking has a lasting effect: the selector resolves and records the numbers up to `level` that
// are still open, so the choice stays fixed even if no object is made.
engine::Template LevelGenerationManager::GetTemplate(int level) {
  LevelProvider* p = Provider();
  return p ? p->Provide(level) : engine::Template();
}

engine::Ref<engine::SceneObject> LevelGenerationManager::GenerateLevel() {
  LevelProvider* p = Provider();
  LevelGenerator* g = Generator();
  // Both halves are checked before Provide(), so a missing generator leaves no choice recorded.
  if (!p || !g) {
    engine::LogWarning("level generation manager: no {}, no level generated",
                       p ? "generator" : "provider");
    return {};
  }
  return g->Generate(p->Provide());
}

engine::Ref<engine::SceneObject> LevelGenerationManager::GenerateLevel(int level) {
  LevelProvider* p = Provider();
  LevelGenerator* g = Generator();
  if (!p || !g) {
    engine::LogWarning("level generation manager: no {}, level {} not generated",
                       p ? "generator" : "provider", level);
    return {};
  }
  // The object is filed under the number asked for, even where the selector folds it: level 100001
  // plays the template of 50001 but is tagged and found as 100001.
  return g->Generate(p->Provide(level), level);
}

const LevelGenerationManager::Levels* LevelGenerationManager::GetLevels() const {
  const LevelGenerator* g = Generator();
  return g ? g->GetLevels() : nullptr;
}

const LevelGenerationManager::Levels* LevelGenerationManager::GetLevels(int level) const {
  const LevelGenerator* g = Generator();
  return g ? g->GetLevels(level) : nullptr;
}

engine::Ref<engine::SceneObject> LevelGenerationManager::GetLevel() const {
  const LevelGenerator* g = Generator();
  return g ? g->GetLevel() : engine::Ref<engine::SceneObject>();
}

engine::Ref<engine::SceneObject> LevelGenerationManager::GetLevel(int level) const {
  const LevelGenerator* g = Generator();
  return g ? g->GetLevel(level) : engine::Ref<engine::SceneObject>();
}

void LevelGenerationManager::Clear(int level) {
  if (LevelGenerator* g = Generator()) g->Clear(level);
}

void LevelGenerationManager::Clear(float seconds, int level) {
  StartRoutine(ClearAfter(seconds, level));
}

bool LevelGenerationManager::ClearFirst(int level) {
  LevelGenerator* g = Generator();
  return g && g->ClearFirst(level);
}

bool LevelGenerationManager::ClearFirst() {
  LevelGenerator* g = Generator();
  return g && g->ClearFirst();
}

void LevelGenerationManager::ClearFirst(float seconds) {
  // The empty optional makes the routine look up the current level after the wait; the overload
  // below fixes the number now.
  StartRoutine(ClearFirstAfter(seconds, std::nullopt));
}

void LevelGenerationManager::ClearFirst(float seconds, int level) {
  StartRoutine(ClearFirstAfter(seconds, level));
}

engine::Transform* LevelGenerationManager::EndPoint() {
  if (LevelGenerator* g = Generator()) {
    if (DefaultCollector* c = g->Collector()) {
      if (engine::SceneObject* last = c->LastCollectedEntity().Get()) return &last->GetTransform();
    }
  }
  return &GetTransform();
}

void LevelGenerationManager::ResetGeneration() {
  if (LevelProvider* p = Provider()) p->ResetState();
  if (LevelGenerator* g = Generator()) g->ResetPosition();
}

void LevelGenerationManager::OnCreate() {
  GenerationManagerBase::OnCreate();
  const SceneSingletonEmbedded<LevelGenerationManager> registration(this);
  // A second manager is being destroyed with its object: it leaves everything alone.
  if (registration.Instance() != this) return;

  LevelProvider* p = Provider();
  if (!p) engine::LogWarning("level generation manager: no level provider");
  if (engine::SceneObject* placed = sceneLevel.Get(); placed && HasActiveChild(*placed)) {
    // This has to happen before numbers are resolved: the selector returns a recorded choice as it
    // is, so a level added later wouldn't show at those numbers.
    if (p && sceneLevelTemplate) {
      p->AddSceneLevel(sceneLevelTemplate);
    } else {
      engine::LogWarning("level generation manager: scene level '{}' has no template to copy",
                         placed->Name());
    }
    // Switched off with or without a template, so that the placed level doesn't stand beside the
    // generated ones.
    placed->SetActive(false);
  }
  if (p) p->Initialize();
  if (LevelGenerator* g = Generator()) {
    g->Initialize();
  } else {
    engine::LogWarning("level generation manager: no level generator");
  }
}

engine::Routine LevelGenerationManager::ClearAfter(float seconds, int level) {
  co_await engine::WaitSeconds{Seconds(seconds)};
  Clear(level);
}

engine::Routine LevelGenerationManager::ClearFirstAfter(float seconds, std::optional<int> level) {
  co_await engine::WaitSeconds{Seconds(seconds)};
  if (level) {
    ClearFirst(*level);
  } else {
    ClearFirst();
  }
}
