/*
 * Plays a fixed, timed script of touches into the scene's Input, so the controls are worked the
 * way fingers would work them. Each update queues the cues that have come due, aimed at where the
 * stick and the button now lie on the screen. The count in done_ remembers how far the script has
 * got; after the last cue nothing more is sent.
 */
#include "toolkits/demos/DemoPilot.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "platform/input/Input.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "toolkits/character/VirtualJoystick.h"

namespace toolkits {
namespace {

enum class Act { PressStick, PushStick, Release, PressJump, ReleaseJump };

struct Cue {
  double at;  // game seconds
  Act act;
  glm::vec2 way;  // of the push, in stick radii
};

// Forward off the ledge, then right, jumping onto the steep slope, which it slides down.
constexpr std::array<Cue, 6> kScript{{
    {0.5, Act::PressStick, {0.0f, 0.0f}},
    {0.6, Act::PushStick, {0.0f, 0.9f}},
    {2.0, Act::PushStick, {0.95f, 0.2f}},
    {2.3, Act::PressJump, {}},
    {2.4, Act::ReleaseJump, {}},
    {4.0, Act::Release, {}},
}};

// Two fingers: one on the stick, one for the button.
constexpr std::int64_t kStickFinger = 1;
constexpr std::int64_t kJumpFinger = 2;

glm::vec2 CentreOf(const engine::Component* control) {
  if (!control) return glm::vec2(0.0f);
  const auto* rect = control->Object().GetComponent<engine::RectTransform>();
  return rect ? rect->ScreenBounds().Center() : glm::vec2(0.0f);
}

// This is the same measure VirtualJoystick takes for its own radius, so a way of 0.9 reaches it as
// 0.9 of a full push, before its dead zone.
float RadiusOf(const engine::Component* control) {
  if (!control) return 0.0f;
  const auto* rect = control->Object().GetComponent<engine::RectTransform>();
  if (!rect) return 0.0f;
  const engine::UiRect bounds = rect->ScreenBounds();
  return std::min(bounds.Width(), bounds.Height()) * 0.5f;
}

}  // namespace

void DemoPilot::OnUpdate() {
  engine::Input* input = engine::Input::Of(GetScene());
  if (!input) return;
  const double now = GetScene().GetClock().GameTime();
  const VirtualJoystick* stick = demo.joystick.Get();
  const glm::vec2 stickAt = CentreOf(stick);
  const glm::vec2 jumpAt = CentreOf(demo.jump.Get());
  // One update may play several cues: a pilot first updated at 3.0 seconds queues the five due by
  // 2.4 at once, in order. This needs kScript sorted by time, since a later cue waits behind an
  // earlier one.
  while (done_ < static_cast<int>(kScript.size()) &&
         kScript[static_cast<std::size_t>(done_)].at <= now) {
    const Cue& cue = kScript[static_cast<std::size_t>(done_++)];
    // For a stick centred at (200, 300) with a radius of 100, the way (0, 0.9) gives (200, 390).
    const glm::vec2 pushed = stickAt + cue.way * RadiusOf(stick);
    switch (cue.act) {
      case Act::PressStick:
        input->QueueTouch(kStickFinger, engine::TouchPhase::Began, pushed);
        break;
      case Act::PushStick:
        input->QueueTouch(kStickFinger, engine::TouchPhase::Moved, pushed);
        break;
      case Act::Release:
        input->QueueTouch(kStickFinger, engine::TouchPhase::Ended, pushed);
        break;
      case Act::PressJump:
        input->QueueTouch(kJumpFinger, engine::TouchPhase::Began, jumpAt);
        break;
      case Act::ReleaseJump:
        input->QueueTouch(kJumpFinger, engine::TouchPhase::Ended, jumpAt);
        break;
    }
  }
}

}  // namespace toolkits
