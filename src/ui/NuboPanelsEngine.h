#pragma once
// Opens, closes and animates the registered panels. One per scene (kept with the scene, so every
// run starts with none registered); the PanelManager drives it each frame.
//
// Open request: an open, opening or waiting-to-open panel is left alone. A dependent panel asks
// its dependent siblings to close and remembers the last open one; it starts opening once its
// parent has reached its ParentToOpen progress and its dependent siblings have closed to
// 1 - SiblingsToClose, and waits until then. A parent with WithChild opens too, and children with
// WithParent open with it.
// Close request: a closed or closing panel is left alone; a panel waits to close while a child is
// open beyond 1 - ChildrenToClose, and its children are asked to close (or finished closed at
// once, for an immediate close).

#include <glm/glm.hpp>

#include "platform/scene/Scene.h"
#include "ui/NuboPanelsEngineCore.h"

namespace Nuboworks::Panels {

class NuboPanel;

class NuboPanelsEngine : public NuboPanelsEngineCore {
 public:
  // Progress closer than this to 1 or 0 counts as open or closed.
  static constexpr float kOpenedAt = 0.9999f;
  static constexpr float kClosedBelow = 0.0001f;

  // The current scene's; none without a scene.
  static NuboPanelsEngine* Instance();

  // Links a new panel into the tree, gives its animator the default controller, Init()s it,
  // closes it and opens it when OpenOnStart. Nothing for a panel already known.
  void Register(NuboPanel& panel);
  void Remove(NuboPanel& panel);
  // Takes every panel in the scene: drops missing ones, orders them by hierarchy, activates
  // every panel's object and Init()s every panel.
  void Rebuild();
  void MarkUnbuilt() { isBuilt = false; }

  void Open(NuboPanel& panel, bool openChildren);
  void Close(NuboPanel& panel, bool immediate, bool notify);
  // A close request to every root panel.
  void CloseAll(bool notify, bool immediate);
  // Brings the panel and its descendants to the end of what they are doing, at once.
  void FinishOpeningAndClosingForPanel(NuboPanel& panel, bool notify);

  // One frame: waiting panels check again, moving ones advance, and the opened and closed checks
  // finish them.
  void Animate();
  // Sets the progress, then runs the opened and closed checks.
  void SetSimulatedTime(NuboPanel& panel, float progress);

  void StartDragging(NuboPanel& panel);
  void StopDragging(NuboPanel& panel);
  // Moves the panel by a finger's movement in canvas units, along its drag axis.
  void DragPanel(NuboPanel& panel, const glm::vec2& delta);

 private:
  enum class Hook { Open, OpenEnd, Close, CloseEnd };
  void Send(NuboPanel& panel, Hook hook);
  void DecideOpening(NuboPanel& panel, NuboPanelNode& node);
  void DecideClosing(NuboPanel& panel, NuboPanelNode& node);
  void ChooseClip(NuboPanelNode& node, bool opening);
  void Advance(NuboPanel& panel, NuboPanelNode& node, float dt);
  void OpenedCheck(NuboPanel& panel, NuboPanelNode& node);
  void ClosedCheck(NuboPanel& panel, NuboPanelNode& node);
  void FinishOpened(NuboPanel& panel, NuboPanelNode& node, bool notify);
  void FinishClosed(NuboPanel& panel, bool closeChildren, bool notify);
  void Sample(NuboPanel& panel, NuboPanelNode& node, bool force);
  void PrepareAnimator(NuboPanel& panel, NuboPanelNode& node);
  void PlaceContent(NuboPanel& panel, float progress);
  float FrameTime(const NuboPanel& panel) const;
};

}  // namespace Nuboworks::Panels
