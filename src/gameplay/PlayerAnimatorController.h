#pragma once
// Puts the animated character on a player and keeps it in step with the game: at its first frame
// it creates the character under the offset pivot and points the character's hands at the ball
// origin; each bounce sets the "Jump" trigger, each long jump flips the rotation pivot forward
// (two flips in the polish cohort), a win plays "Idle" then "Finish", a loss "Idle". Once the
// race is decided nothing more is triggered or flipped and the hands let the ball be.

#include "platform/scene/Component.h"
#include "platform/scene/Event.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Template.h"

namespace engine {
class Animator;
class SceneObject;
}  // namespace engine
class HandsIKControl;
class PlayerJumpBehaviour;
class PlayerStateBehaviour;
class PlayerThrowBehaviour;

class PlayerAnimatorController : public engine::Component {
 public:
  // The long-jump flips: degrees about x and seconds per run.
  static constexpr float kPolishFlipDegrees = 720.0f;
  static constexpr float kPolishFlipSeconds = 3.2f;
  static constexpr float kFlipDegrees = 360.0f;
  static constexpr float kFlipSeconds = 1.1f;
  static constexpr int kFlipRuns = 2;

  const engine::Template& PlayerAnimatorTemplate() const { return playerAnimatorTemplate; }
  void SetPlayerAnimatorTemplate(engine::Template value) {
    playerAnimatorTemplate = std::move(value);
  }
  void SetRotationPivot(engine::SceneObject* pivot) { rotationPivot = pivot; }
  void SetAnimatorOffsetPivot(engine::SceneObject* pivot) { animatorOffsetPivot = pivot; }
  // Valid within the call; nullptr before the first frame.
  engine::Animator* GetAnimator() const;
  HandsIKControl* GetHandsIKControl() const;
  bool HasFinished() const { return hasFinished; }

  void OnCreate() override;
  void OnStart() override;

 private:
  void Jump();
  void LongJump();
  void Win();
  void Lose();
  void Finish();
  void SetTrigger(const char* name);

  engine::Template playerAnimatorTemplate;
  engine::Ref<engine::SceneObject> rotationPivot;
  engine::Ref<engine::SceneObject> animatorOffsetPivot;
  engine::Ref<engine::Animator> animator;
  engine::Ref<PlayerJumpBehaviour> playerJumpBehaviour;
  engine::Ref<PlayerStateBehaviour> playerStateBehaviour;
  engine::Ref<PlayerThrowBehaviour> playerThrowBehaviour;
  bool hasFinished = false;
  engine::Ref<HandsIKControl> handsIKControl;
  std::vector<engine::ScopedConnection> connections;
};
