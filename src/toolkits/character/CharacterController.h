#pragma once
// A rigid-body character: a dynamic body that does not tip over, on its object's capsule, moved by
// a wished direction and jumps.
//
// Each physics step it looks below its feet (GroundSensor), decides its state of motion
// (NextMotionState) and sets its velocity for the state: on the ground it walks along the surface
// without gravity, so that it stands still on a walkable slope; on a slope past its limit it slides
// down under gravity and cannot climb; in the air it keeps some control. A jump is taken at the
// next step when grounded, and forgotten otherwise.
//
// Animation and effects hook on StateChanged (the old state, the new one), raised in the step that
// changed it.

#include <vector>

#include <glm/glm.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/Event.h"
#include "platform/scene/Ref.h"
#include "toolkits/character/CharacterMotionState.h"

namespace engine {
class CapsuleCollider;
class Collider;
class Rigidbody;
class SceneObject;
}  // namespace engine

namespace toolkits {

class CharacterController final : public engine::Component {
 public:
  static constexpr float kMoveSpeed = 4.5f;
  static constexpr float kAcceleration = 25.0f;
  static constexpr float kAirControl = 0.35f;
  static constexpr float kJumpHeight = 1.2f;
  static constexpr float kSlopeLimit = 45.0f;
  static constexpr float kGroundSkin = 0.08f;

  // Scene data; a value out of range is logged and replaced by its default at the next step.
  float moveSpeed = kMoveSpeed;        // metres per second at full input, 0 to 100
  float acceleration = kAcceleration;  // metres per second squared on the ground, 0 to 1000
  float airControl = kAirControl;      // share of that acceleration in the air and sliding, 0 to 1
  float jumpHeight = kJumpHeight;      // metres, 0 to 50
  float slopeLimit = kSlopeLimit;      // degrees, 0 to 89: steeper ground slides
  float groundSkin = kGroundSkin;      // metres the feet may float and still stand, 0 to 1
  engine::Ref<engine::SceneObject> facing;  // turned towards the way it walks (its look)

  // x along world +x, y along world +z; longer than 1 is shortened to 1.
  void SetMoveInput(const glm::vec2& input);
  const glm::vec2& MoveInput() const { return input_; }
  void Jump() { jumpAsked_ = true; }

  CharacterMotionState State() const { return state_; }
  const GroundContact& Ground() const { return ground_; }
  float TimeInState() const { return timeInState_; }
  glm::vec3 Velocity() const;

  engine::Event<CharacterMotionState, CharacterMotionState> StateChanged;

  void OnCreate() override;
  void OnFixedStep() override;

 private:
  void Move(float seconds);
  void Turn(const glm::vec3& velocity);

  engine::Ref<engine::Rigidbody> body_;
  engine::Ref<engine::CapsuleCollider> capsule_;
  std::vector<engine::Ref<engine::Collider>> own_;
  glm::vec2 input_{0.0f};
  GroundContact ground_;
  CharacterMotionState state_ = CharacterMotionState::Falling;
  float timeInState_ = 0.0f;
  bool jumpAsked_ = false;
};

}  // namespace toolkits
