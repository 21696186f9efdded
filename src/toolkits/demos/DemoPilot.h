#pragma once
// Plays the character demo by itself, through the screen controls as a player's finger would:
// walks off the ledge with the joystick, jumps with the button, then heads for the steep slope.
// Positions come from the controls' places on the screen, so it plays at any screen size.

#include "platform/scene/Component.h"
#include "toolkits/demos/CharacterDemoScene.h"

namespace toolkits {

class DemoPilot final : public engine::Component {
 public:
  // Scene data.
  CharacterDemo demo;

  void OnUpdate() override;

 private:
  int done_ = 0;  // steps of the script taken
};

}  // namespace toolkits
