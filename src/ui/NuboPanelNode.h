#pragma once
// The engine's record of one registered panel: its place in the tree, its animation progress and
// its drag motion. Owned by the engine; relatives are named by handle, never by pointer.

#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/render/Color.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UiRect.h"
#include "ui/PanelState.h"

namespace Nuboworks::Panels {

class NuboPanel;

class NuboPanelNode {
 public:
  explicit NuboPanelNode(NuboPanel& panel);

  engine::Ref<NuboPanel> Panel;
  bool isBeingDragged = false;
  float Speed = 0;  // drag spring velocity, progress per second
  float BreakingForce = 0;
  bool IsTimeSet = false;
  bool Collapsed = false;
  int HierarchyIndex = 0;
  float remainingWaitingTime = 0;
  float waitingTime = 0;
  bool IsDraggedDirectly = false;
  std::vector<engine::Ref<NuboPanel>> Children;  // in hierarchy order
  engine::Ref<NuboPanel> Parent;
  engine::Ref<engine::SceneObject> ParentTransform;  // the object's parent when linked
  engine::EntityId RootGroup;                        // the top-level canvas of a root
  // 0 closed, 1 open. The engine's SetSimulatedTime also runs the opened and closed checks.
  float simulatedTime = 0;
  // Close with the opening clip played backwards even when there is a closing clip.
  bool ForceMirrored = false;
  std::shared_ptr<const engine::AnimationClip> OpeningClip;
  std::shared_ptr<const engine::AnimationClip> ClosingClip;
  std::string OpeningClipName;  // the animator states that play them
  std::string ClosingClipName;
  int AnimationLayer = 0;
  bool ClosingClipActive = false;
  engine::UiRect rect;
  engine::Color Color = engine::Color::White();
  engine::Color TargetColor = engine::Color::White();
  float previousSampleTime = -1;

  // State properties over the panel's PanelState: setting true stores the state, false does
  // nothing. A node whose panel is gone reads NotDefined.
  bool IsOpen() const { return Is(PanelState::Opened); }
  void SetIsOpen(bool value) { Store(value, PanelState::Opened); }
  bool IsClosed() const { return Is(PanelState::Closed); }
  void SetIsClosed(bool value) { Store(value, PanelState::Closed); }
  bool IsOpening() const { return Is(PanelState::IsOpening); }
  void SetIsOpening(bool value) { Store(value, PanelState::IsOpening); }
  bool IsClosing() const { return Is(PanelState::IsClosing); }
  void SetIsClosing(bool value) { Store(value, PanelState::IsClosing); }
  bool IsWaitingToOpen() const { return Is(PanelState::IsWaitingToOpen); }
  void SetIsWaitingToOpen(bool value) { Store(value, PanelState::IsWaitingToOpen); }
  bool IsWaitingToClose() const { return Is(PanelState::IsWaitingToClose); }
  void SetIsWaitingToClose(bool value) { Store(value, PanelState::IsWaitingToClose); }
  bool NotDefined() const { return Is(PanelState::NotDefined); }
  void SetNotDefined(bool value) { Store(value, PanelState::NotDefined); }

  // The clip that drives the progress now, if any.
  const engine::AnimationClip* ActiveClip() const;

 private:
  bool Is(PanelState state) const;
  void Store(bool value, PanelState state);
};

}  // namespace Nuboworks::Panels
