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
  // Scene data, set before the component is created.
  float moveSpeed = 4.5f;      // metres per second at full input
  float acceleration = 25.0f;  // metres per second squared, on the ground
  float airControl = 0.35f;    // share of the ground acceleration in the air and when sliding
  float jumpHeight = 1.2f;     // metres
  float slopeLimit = 45.0f;    // degrees: steeper ground slides
  float groundSkin = 0.08f;    // metres the feet may float over the ground and still stand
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
