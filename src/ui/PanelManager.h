#pragma once
// The one scene component that drives the panels each frame, and the static way to reach them.
// On creation it takes every panel in the scene into the registry, closes them all (the roots
// over the next frames, their descendants at once, without OnCloseEnd) and opens the ones marked
// OpenOnStart. Each frame it animates the panels, then gives every open or opening panel its
// PanelUpdate.

#include <string_view>

#include <glm/glm.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "ui/NuboPanel.h"
#include "ui/NuboPanelsEngine.h"

namespace Nuboworks::Panels {

class PanelManager : public engine::Component {
 public:
  static constexpr std::string_view kBaseUpdate = "BaseUpdate";

  // The scene's manager, found on first use; the first one when there are several (logged).
  static PanelManager* Instance();

  // Requests; each returns the panel (none when no such panel is registered).
  static NuboPanel* Open(NuboPanel& panel);
  template <class T>
  static T* Open() {
    T* panel = GetPanel<T>();
    if (panel) Open(*panel);
    return panel;
  }
  static NuboPanel* Close(NuboPanel& panel);
  template <class T>
  static T* Close() {
    T* panel = GetPanel<T>();
    if (panel) Close(*panel);
    return panel;
  }
  static void Toggle(NuboPanel& panel) { panel.Toggle(); }
  // The first registered panel that is a T, in registry order.
  template <class T>
  static T* GetPanel() {
    const NuboPanelsEngine* registry = NuboPanelsEngine::Instance();
    if (!registry) return nullptr;
    NuboPanel* panel = registry->FirstOfKind(
        typeid(T), [](const NuboPanel& p) { return dynamic_cast<const T*>(&p) != nullptr; });
    return panel ? dynamic_cast<T*>(panel) : nullptr;
  }

  static void StartDragging(NuboPanel& panel);
  static void StopDragging(NuboPanel& panel);
  static void DragPanel(NuboPanel& panel, const glm::vec2& delta);

  void OnCreate() override;
  void OnDisable() override;
  void OnUpdate() override;
};

}  // namespace Nuboworks::Panels
