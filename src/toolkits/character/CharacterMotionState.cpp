/*
 * Works out a character's next state of motion from one set of readings, and gives the states
 * their names as text. It keeps nothing between calls, so the result has to come back as
 * sense.current for the rules to follow on.
 */
#include "toolkits/character/CharacterMotionState.h"

namespace toolkits {

std::string_view MotionStateName(CharacterMotionState state) {
  switch (state) {
    case CharacterMotionState::Grounded:
      return "Grounded";
    case CharacterMotionState::Sliding:
      return "Sliding";
    case CharacterMotionState::Falling:
      return "Falling";
    case CharacterMotionState::Rising:
      return "Rising";
    case CharacterMotionState::Jumping:
      return "Jumping";
  }
  return "Grounded";
}

CharacterMotionState NextMotionState(const MotionSense& sense) {
  using S = CharacterMotionState;
  const bool up = sense.verticalSpeed > kRisingSpeed;
  switch (sense.current) {
    case S::Jumping:
      return up ? S::Rising : S::Falling;
    case S::Rising:
      return up ? S::Rising : S::Falling;
    case S::Grounded:
    case S::Sliding:
    case S::Falling:
      break;
  }
  if (!sense.ground.touching) return up ? S::Rising : S::Falling;
  if (sense.ground.slopeDegrees > sense.slopeLimitDegrees) return S::Sliding;
  // The slope test comes first, so a jump asked for past the limit is dropped, as is one asked for
  // while Falling.
  if (sense.jumpAsked && sense.current == S::Grounded) return S::Jumping;
  return S::Grounded;
}

}  // namespace toolkits
