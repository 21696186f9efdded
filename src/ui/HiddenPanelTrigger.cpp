/*
 * Toggles a panel once a finger has been held for holdSeconds, timed in OnUpdate between
 * OnPointerDown and OnPointerUp; a negative pointerId means no finger is tracked.
 */
#include "ui/HiddenPanelTrigger.h"

#include "platform/log/Log.h"
#include "platform/scene/Time.h"
#include "ui/NuboPanel.h"

namespace Nuboworks::Panels {

void HiddenPanelTrigger::OnPointerDown(const engine::PointerEventData& data) {
  if (pointerId >= 0) return;  // one finger at a time
  pointerId = data.pointerId;
  held = 0;
  toggled = false;
}

void HiddenPanelTrigger::OnPointerUp(const engine::PointerEventData& data) {
  if (data.pointerId != pointerId) return;
  pointerId = -1;
  held = 0;
}

void HiddenPanelTrigger::OnUpdate() {
  if (pointerId < 0 || toggled) return;
  held += engine::Time::RealDeltaTime();
  if (held < holdSeconds) return;
  // Set before the panel is looked up, so a missing one is logged once per press and not every
  // frame.
  toggled = true;
  NuboPanel* target = panel.Get();
  if (!target) {
    engine::LogWarning("HiddenPanelTrigger on {}: no panel to open", Object().Name());
    return;
  }
  if (target->IsOpenedOrOpening()) {
    target->Close();
  } else {
    target->Open();
  }
}

void HiddenPanelTrigger::OnDisable() {
  // Forgets the finger, so a hold cut short by disabling does not go on counting afterwards.
  pointerId = -1;
  held = 0;
}

}  // namespace Nuboworks::Panels
