#pragma once
// The animation every panel opens and closes with unless it has its own: the controller of
// assets/NuboPanels/Animators/Default Panel Controller.json, checked before use. A panel must
// open and close in a short, bounded time and be shown whole once open, or a screen (the win
// screen among them) could never be seen or left; a controller that fails that is refused with
// a line naming the file and why, and a built-in copy of the shipped one stands in.

#include <memory>
#include <string>
#include <string_view>

#include "platform/anim/AnimatorController.h"

namespace engine {
class Resources;
}

namespace Nuboworks::Panels {

class DefaultPanelController {
 public:
  DefaultPanelController() = delete;

  // The longest an opening or closing clip may take.
  static constexpr float kMaxClipSeconds = 5.0f;

  // The asset's controller when it passes the check, else the built-in one.
  static std::shared_ptr<const engine::AnimatorController> Load(const engine::Resources& resources);
  static std::shared_ptr<const engine::AnimatorController> BuiltIn();

  // Why the controller cannot open and close panels as it should; empty when it can.
  static std::string Problem(const engine::AnimatorController& controller);

  // The layer panels are animated on: the one named "Panel", else the first.
  static std::size_t PanelLayer(const engine::AnimatorController& controller);
  // The state a layer plays for one of the panel's clips: the named one, else the one the
  // controller's trigger leads to; none when neither has a clip.
  static const engine::AnimatorState* ClipState(const engine::AnimatorLayer& layer,
                                                std::string_view stateName,
                                                std::string_view trigger);
};

}  // namespace Nuboworks::Panels
