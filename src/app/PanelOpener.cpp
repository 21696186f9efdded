/*
 * Starts a routine that lets ten frames pass and then takes the wanted names in order, opening the
 * first panel found under each. The routine reads the list from the component by reference instead
 * of copying it.
 */
#include "app/PanelOpener.h"

#include "platform/log/Log.h"
#include "platform/scene/Routine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "ui/NuboPanel.h"
#include "ui/PanelManager.h"

namespace {

engine::Routine OpenLater(PanelOpener& opener) {
  for (int i = 0; i < PanelOpener::kFramesBeforeOpening; ++i)
    co_await engine::NextFrame{};
  // A name given twice is looked up and opened twice, since nothing removes duplicates.
  for (const std::string& name : opener.panels) {
    // By the panels' names: other objects may share one (the SDK's "Settings" button).
    Nuboworks::Panels::NuboPanel* panel = nullptr;
    for (auto* candidate : opener.GetScene().FindAll<Nuboworks::Panels::NuboPanel>(true)) {
      if (candidate->Object().Name() == name) {
        panel = candidate;
        break;
      }
    }
    if (!panel) {
      engine::LogWarning("--open-panel: no panel named \"{}\"", name);
      continue;
    }
    engine::LogInfo("--open-panel: opening \"{}\"", name);
    Nuboworks::Panels::PanelManager::Open(*panel);
  }
}

}  // namespace

void PanelOpener::OnStart() {
  if (!panels.empty()) StartRoutine(OpenLater(*this));
}
