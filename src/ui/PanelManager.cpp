/*
 * Passes panel requests on to the current scene's registry and drives that registry from the
 * component's own callbacks. The static calls need no manager, only a registry; without one the
 * request is dropped and the panel is still returned.
 */
#include "ui/PanelManager.h"

#include "platform/log/Log.h"
#include "platform/scene/Scene.h"

namespace Nuboworks::Panels {
namespace {

struct ManagerState {
  engine::Ref<PanelManager> instance;
};

}  // namespace

PanelManager* PanelManager::Instance() {
  engine::Scene* scene = engine::Scene::Current();
  if (!scene) return nullptr;
  auto& state = scene->SingletonState<ManagerState>();
  // An empty handle, whether never set or left by a manager that is gone, leads to a new search.
  if (PanelManager* known = state.instance.Get()) return known;
  const std::vector<PanelManager*> found = scene->FindAll<PanelManager>(true);
  if (found.empty()) return nullptr;
  if (found.size() > 1) engine::LogWarning("There should never be more than 1 Panel Manager!");
  state.instance = found.front();
  return found.front();
}

NuboPanel* PanelManager::Open(NuboPanel& panel) {
  if (NuboPanelsEngine* registry = NuboPanelsEngine::Instance()) registry->Open(panel, true);
  return &panel;
}

NuboPanel* PanelManager::Close(NuboPanel& panel) {
  if (NuboPanelsEngine* registry = NuboPanelsEngine::Instance())
    registry->Close(panel, false, true);
  return &panel;
}

void PanelManager::StartDragging(NuboPanel& panel) {
  if (NuboPanelsEngine* registry = NuboPanelsEngine::Instance()) registry->StartDragging(panel);
}

void PanelManager::StopDragging(NuboPanel& panel) {
  if (NuboPanelsEngine* registry = NuboPanelsEngine::Instance()) registry->StopDragging(panel);
}

void PanelManager::DragPanel(NuboPanel& panel, const glm::vec2& delta) {
  if (NuboPanelsEngine* registry = NuboPanelsEngine::Instance()) registry->DragPanel(panel, delta);
}

void PanelManager::OnCreate() {
  NuboPanelsEngine* registry = NuboPanelsEngine::Instance();
  if (!registry) return;
  // The order matters: CloseAll reaches only the roots that Rebuild has linked, and closing after
  // the loop would undo the panels opened in it.
  registry->Rebuild();
  registry->CloseAll(false, true);
  // Walks a copy, because a change to the registry during Open would invalidate iterators into the
  // real list.
  for (const auto& ref : std::vector<engine::Ref<NuboPanel>>(registry->Registered())) {
    if (NuboPanel* panel = ref.Get(); panel && panel->PanelProperties().OpenOnStart)
      registry->Open(*panel, true);
  }
}

void PanelManager::OnDisable() {
  if (NuboPanelsEngine* registry = NuboPanelsEngine::Instance()) registry->MarkUnbuilt();
}

void PanelManager::OnUpdate() {
  NuboPanelsEngine* registry = NuboPanelsEngine::Instance();
  if (!registry) return;
  registry->Animate();
  bool missing = false;
  // Handles are resolved one at a time, so a panel destroyed during an earlier panel's BaseUpdate
  // is skipped and counted as missing.
  for (const auto& ref : std::vector<engine::Ref<NuboPanel>>(registry->Registered())) {
    if (NuboPanel* panel = ref.Get()) {
      panel->BaseUpdate();
    } else {
      missing = true;
    }
  }
  // Waits for the end of the loop, so several missing panels cost one Rebuild.
  if (missing) registry->Rebuild();
}

}  // namespace Nuboworks::Panels
