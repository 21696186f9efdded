#include "toolkits/character/JoystickInput.h"

#include "toolkits/character/CharacterController.h"
#include "toolkits/character/VirtualJoystick.h"

namespace toolkits {

void JoystickInput::OnUpdate() {
  CharacterController* walker = character.Get();
  const VirtualJoystick* stick = joystick.Get();
  const bool held = stick && stick->Held();
  // Only while in use (and once more to let go), so another input may drive it meanwhile.
  if (walker && (held || wasHeld_)) walker->SetMoveInput(held ? stick->Direction() : glm::vec2(0));
  wasHeld_ = held;
}

}  // namespace toolkits
