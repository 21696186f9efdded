#pragma once
// Walks a character by an on-screen joystick: right on the stick is world +x, up is world +z (a
// camera behind the character, looking along +z). It
// drives the character only while the stick is held, and lets go once when it is released.

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace toolkits {

class CharacterController;
class VirtualJoystick;

class JoystickInput final : public engine::Component {
 public:
  // Scene data.
  engine::Ref<VirtualJoystick> joystick;
  engine::Ref<CharacterController> character;

  void OnUpdate() override;

 private:
  bool wasHeld_ = false;
};

}  // namespace toolkits
