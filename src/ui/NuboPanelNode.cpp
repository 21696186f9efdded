/*
 * Passes state reads and writes through to the panel, which holds the one copy, and picks the clip
 * in use; a write to a node whose panel is gone is dropped.
 */
#include "ui/NuboPanelNode.h"

#include "ui/NuboPanel.h"

namespace Nuboworks::Panels {

NuboPanelNode::NuboPanelNode(NuboPanel& panel) : Panel(panel) {}

const engine::AnimationClip* NuboPanelNode::ActiveClip() const {
  return ClosingClipActive ? ClosingClip.get() : OpeningClip.get();
}

bool NuboPanelNode::Is(PanelState state) const {
  const NuboPanel* panel = Panel.Get();
  return (panel ? panel->GetPanelState() : PanelState::NotDefined) == state;
}

void NuboPanelNode::Store(bool value, PanelState state) {
  if (!value) return;
  if (NuboPanel* panel = Panel.Get()) panel->SetPanelState(state);
}

}  // namespace Nuboworks::Panels
