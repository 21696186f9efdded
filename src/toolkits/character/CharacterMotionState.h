#pragma once
// The character's states of motion and the rules that move it between them, apart from any
// physics so that they read (and test) as a table:
//   on the ground, a slope within the limit     Grounded (Jumping when a jump is asked for)
//   on the ground, a slope past the limit       Sliding
//   Jumping                                     Rising once it moves up, else Falling
//   Rising                                      until the apex (it stops moving up): Falling
//   off the ground                              Rising when moving up, else Falling
// Rising ignores the ground under it, so that the take-off does not read as standing.

#include <string_view>

#include <glm/glm.hpp>

namespace toolkits {

enum class CharacterMotionState { Grounded, Sliding, Falling, Rising, Jumping };

std::string_view MotionStateName(CharacterMotionState state);

// What the cast below the feet found.
struct GroundContact {
  bool found = false;     // the cast hit something within its reach
  bool touching = false;  // and the feet are on it (within the skin)
  float distance = 0.0f;  // from the cast's start
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f, 1.0f, 0.0f};
  float slopeDegrees = 0.0f;  // between the normal and up
};

struct MotionSense {
  CharacterMotionState current = CharacterMotionState::Grounded;
  GroundContact ground;
  float verticalSpeed = 0.0f;  // metres per second, up positive
  bool jumpAsked = false;
  float slopeLimitDegrees = 45.0f;
};

// Moving up slower than this is standing still (the solver's jitter on the ground).
inline constexpr float kRisingSpeed = 0.05f;

CharacterMotionState NextMotionState(const MotionSense& sense);

}  // namespace toolkits
