/*
 * Feeds an animator from a character in two ways: state changes arrive through a subscription held
 * while the component is enabled, and ground contact and speed are polled on each update. The
 * animator is looked up at each use, and nothing is sent while it is absent.
 */
#include "toolkits/character/CharacterAnimatorDriver.h"

#include "platform/anim/Animator.h"
#include "toolkits/character/CharacterController.h"

namespace toolkits {

void CharacterAnimatorDriver::OnEnable() {
  if (CharacterController* walker = character.Get()) {
    changed_ = walker->StateChanged.Subscribe(
        [this](CharacterMotionState from, CharacterMotionState to) { Changed(from, to); });
  }
}

void CharacterAnimatorDriver::OnDisable() {
  changed_.Disconnect();
}

void CharacterAnimatorDriver::OnUpdate() {
  const CharacterController* walker = character.Get();
  engine::Animator* target = animator.Get();
  if (!walker || !target) return;
  const CharacterMotionState state = walker->State();
  const glm::vec3 velocity = walker->Velocity();
  target->SetBool("OnGround", state == CharacterMotionState::Grounded ||
                                  state == CharacterMotionState::Sliding);
  // Vertical speed is left out: a velocity of (3, -4, 4) gives 5.
  target->SetFloat("Speed", glm::length(glm::vec2(velocity.x, velocity.z)));
}

void CharacterAnimatorDriver::Changed(CharacterMotionState /*from*/, CharacterMotionState to) {
  if (engine::Animator* target = animator.Get()) target->SetTrigger(MotionStateName(to));
}

}  // namespace toolkits
