#pragma once
// The character demo's scene: a floor, a walkable ramp up to a ledge, a slope too steep to climb,
// a few boxes to push, the character with its animated look, and the screen controls (the
// joystick, a jump button, a line telling the character's state). Slides on the free screen
// walk it too.

#include "platform/scene/Ref.h"

namespace engine {
class Button;
class Scene;
class TextLabel;
}  // namespace engine

namespace toolkits {

class CharacterController;
class VirtualJoystick;

struct CharacterDemo {
  engine::Ref<CharacterController> character;
  engine::Ref<VirtualJoystick> joystick;
  engine::Ref<engine::Button> jump;
  engine::Ref<engine::TextLabel> status;
};

class CharacterDemoScene {
 public:
  // Where the character starts: on the ledge, facing its edge.
  static constexpr float kLedgeHeight = 1.5f;

  static CharacterDemo Build(engine::Scene& scene);
};

}  // namespace toolkits
