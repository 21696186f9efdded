#pragma once
// Walks a character by sliding a finger (or the mouse) anywhere on the screen away from a screen
// control: the way from where it came down to where it is now, at full speed from slideRadius
// on. A quick tap that hardly moves is a jump. Directions as JoystickInput's; like it, it drives
// the character only while a finger slides.

#include <cstdint>

#include <glm/glm.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace toolkits {

class CharacterController;

class SlideInput final : public engine::Component {
 public:
  // Scene data. Lengths in pixels at 96 dots per inch, scaled by the screen's density.
  engine::Ref<CharacterController> character;
  float slideRadius = 80.0f;
  float tapTravel = 10.0f;
  float tapSeconds = 0.25f;

  bool Sliding() const { return finger_ >= 0; }
  const glm::vec2& Direction() const { return direction_; }

  void OnUpdate() override;

 private:
  int finger_ = -1;
  glm::vec2 start_{0.0f};
  float travelled_ = 0.0f;
  double downAt_ = 0.0;
  glm::vec2 direction_{0.0f};
  bool wasSliding_ = false;
};

}  // namespace toolkits
