#pragma once
// An unseen spot on the screen (a corner, say) that opens its panel when a finger is held on it
// for a few seconds, and closes it the same way. A shorter press does nothing; a press toggles at
// most once however long it is held. The hold is timed in real time, so it works while the game
// is paused. The spot takes the presses it gets: they do not reach the game behind it.

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/PointerHandlers.h"

namespace Nuboworks::Panels {

class NuboPanel;

class HiddenPanelTrigger : public engine::Component,
                           public engine::PointerDownHandler,
                           public engine::PointerUpHandler {
 public:
  static constexpr float kDefaultHoldSeconds = 2.5f;

  // Scene data.
  engine::Ref<NuboPanel> panel;
  float holdSeconds = kDefaultHoldSeconds;

  // Seconds the current press has been held; 0 with no press.
  float HeldSeconds() const { return pointerId >= 0 ? held : 0.0f; }

  void OnPointerDown(const engine::PointerEventData& data) override;
  void OnPointerUp(const engine::PointerEventData& data) override;
  void OnUpdate() override;
  void OnDisable() override;

 private:
  int pointerId = -1;
  float held = 0;
  bool toggled = false;
};

}  // namespace Nuboworks::Panels
