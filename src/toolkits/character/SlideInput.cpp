/*
 * Turns one finger's slide into a move input and a short, still press into a jump. An unclaimed
 * touch that begins while no finger is followed is tracked by its id until it ends, is cancelled
 * or drops out of the list. The controller is driven after the touches are read, from the state
 * they left.
 */
#include "toolkits/character/SlideInput.h"

#include <algorithm>

#include "platform/input/Input.h"
#include "platform/scene/Scene.h"
#include "toolkits/character/CharacterController.h"

namespace toolkits {

void SlideInput::OnUpdate() {
  const engine::Input* input = engine::Input::Of(GetScene());
  if (!input) return;
  const float scale = input->Dpi() / 96.0f;
  const double now = GetScene().GetClock().GameTime();
  bool tapped = false;
  for (const engine::Touch& touch : input->Touches()) {
    if (touch.claimed) continue;  // a screen control has it
    if (finger_ < 0 && touch.phase == engine::TouchPhase::Began) {
      finger_ = touch.fingerId;
      start_ = touch.position;
      travelled_ = 0.0f;
      downAt_ = now;
    }
    if (touch.fingerId != finger_) continue;
    // The furthest distance is kept, so a finger that slides out and comes back is no tap.
    travelled_ = std::max(travelled_, glm::length(touch.position - start_));
    if (touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Cancelled) {
      tapped = touch.phase == engine::TouchPhase::Ended && travelled_ <= tapTravel * scale &&
               now - downAt_ <= tapSeconds;
      finger_ = -1;
      direction_ = glm::vec2(0.0f);
      continue;
    }
    // At 192 dots per inch the scale is 2 and full speed takes 160 pixels, so an 80 pixel slide
    // gives half.
    const float radius = std::max(1.0f, slideRadius * scale);
    glm::vec2 way = (touch.position - start_) / radius;
    if (glm::length(way) > 1.0f) way = glm::normalize(way);
    direction_ = way;
  }
  // A finger lost without an end (the input was reset) lets go.
  if (finger_ >= 0 && std::none_of(input->Touches().begin(), input->Touches().end(),
                                   [&](const engine::Touch& t) { return t.fingerId == finger_; })) {
    finger_ = -1;
    direction_ = glm::vec2(0.0f);
  }
  CharacterController* walker = character.Get();
  const bool sliding = finger_ >= 0;
  // The update that ends a slide still gets through here by wasSliding_ and sends a zero direction
  // once.
  if (walker && (sliding || wasSliding_)) walker->SetMoveInput(direction_);
  if (walker && tapped) walker->Jump();
  wasSliding_ = sliding;
}

}  // namespace toolkits
