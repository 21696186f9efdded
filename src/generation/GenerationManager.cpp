/*
 * Forwards chain operations to the provider, generator and collector, each of which may be absent,
 * in which case the call does nothing or returns an empty result. Initialisation hangs on
 * OnBeforeGenerate, which the base raises before it asks the provider for a piece.
 */
#include "generation/GenerationManager.h"

#include "generation/Collector.h"
#include "platform/log/Log.h"

engine::Transform* GenerationManager::EndPoint() {
  DefaultGenerator* g = Generator();
  return g ? g->EndPoint() : nullptr;
}

engine::Transform* GenerationManager::Root() const {
  const DefaultGenerator* g = Generator();
  return g ? g->Root() : nullptr;
}

std::vector<engine::Ref<engine::SceneObject>> GenerationManager::GetGeneratedObjects() {
  ::Collector* c = BaseCollector();
  return c ? c->Collection() : std::vector<engine::Ref<engine::SceneObject>>();
}

void GenerationManager::ClearFirst() {
  if (::Collector* c = BaseCollector()) c->ClearFirst();
}

void GenerationManager::ClearLast() {
  if (::Collector* c = BaseCollector()) c->ClearLast();
}

// An overload taking a template, so the provider is not consulted and its piece number does not
// advance.
engine::Ref<engine::SceneObject> GenerationManager::GenerateFinish() {
  return Generate(_finishTemplate);
}

void GenerationManager::ResetGeneration() {
  if (SceneObjectProvider* p = Provider()) p->ResetState();
  if (DefaultGenerator* g = Generator()) g->ResetPosition();
}

void GenerationManager::OnCreate() {
  GenerationManagerBase::OnCreate();
  initializeConnection = OnBeforeGenerate.Subscribe([this] { InitializeIfNeeded(); });
}

void GenerationManager::InitializeIfNeeded() {
  if (isInitialized) return;
  // Set before the work, so a generation started from within initialisation does not enter again,
  // and a missing part is not retried later.
  isInitialized = true;
  if (SceneObjectProvider* p = Provider()) {
    p->Initialize();
  } else {
    engine::LogWarning("generation manager '{}': no provider to initialise", Name());
  }
  if (DefaultGenerator* g = Generator()) g->Initialize();
}
