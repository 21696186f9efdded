/*
 * Blends both hands onto the ball origin each frame. A throw starts a routine that moves a shared
 * local offset out and back and clears hasBall halfway. The update reads both: the offset shifts
 * the hand goals, and hasBall decides whether the weight eases towards 1 or 0.
 */
#include "gameplay/HandsIKControl.h"

#include <algorithm>

#include "platform/anim/Animator.h"
#include "platform/anim/HandIk.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Time.h"

namespace {

float MoveTowards(float current, float goal, float maxDelta) {
  // Returning the goal itself prevents overshoot: from 0.98 towards 1 with a step of 0.05 the
  // result is 1, not 1.03.
  if (std::abs(goal - current) <= maxDelta) return goal;
  return current + (goal > current ? maxDelta : -maxDelta);
}

}  // namespace

engine::Transform* HandsIKControl::Target() const {
  engine::SceneObject* object = target.Get();
  return object ? &object->GetTransform() : nullptr;
}

void HandsIKControl::SetTarget(engine::Transform* transform) {
  target = transform ? engine::Ref<engine::SceneObject>(transform->Object())
                     : engine::Ref<engine::SceneObject>();
}

void HandsIKControl::OnCreate() {
  animator = GetComponent<engine::Animator>();
}

void HandsIKControl::OnThrow() {
  // Two pushes running together would both write the offset.
  StopAllRoutines();
  StartRoutine(Push());
}

engine::Routine HandsIKControl::Push() {
  float t = 0;
  // A duration of 0 skips both loops, so t / duration is never evaluated with it.
  while (t < duration) {
    currentLocalOffset = glm::mix(glm::vec3(0.0f), throwLocalOffset, t / duration);
    t += engine::Time::DeltaTime();
    co_await engine::NextFrame{};
  }
  t = 0;
  hasBall = false;  // the hands start to let go
  while (t < duration) {
    currentLocalOffset = glm::mix(throwLocalOffset, glm::vec3(0.0f), t / duration);
    t += engine::Time::DeltaTime();
    co_await engine::NextFrame{};
  }
  // The last loop step still leaves part of the offset, because t stays below duration there.
  currentLocalOffset = glm::vec3(0.0f);
}

void HandsIKControl::OnUpdate() {
  const engine::Transform* ballOrigin = Target();
  auto* ik = GetComponent<engine::HandIk>();
  if (!ballOrigin || !ik) return;
  // At 3 per second, a frame of 0.02 s moves the weight by 0.06.
  weight = MoveTowards(weight, hasBall ? 1.0f : 0.0f, kWeightSpeed * engine::Time::DeltaTime());
  PlaceHands(*ik, *ballOrigin);
}

void HandsIKControl::PlaceHands(engine::HandIk& ik, const engine::Transform& ballOrigin) const {
  struct Hand {
    engine::IkGoal goal;
    const glm::vec3& position;
    const glm::quat& rotation;
  };
  for (const Hand& hand : {Hand{engine::IkGoal::RightHand, rightLocalPosition, rightLocalRotation},
                           Hand{engine::IkGoal::LeftHand, leftLocalPosition, leftLocalRotation}}) {
    ik.SetIkPositionWeight(hand.goal, weight);
    ik.SetIkRotationWeight(hand.goal, weight);
    // The offset is added before the transform, so the push follows the ball origin's orientation.
    ik.SetIkPosition(hand.goal, ballOrigin.TransformPoint(hand.position + currentLocalOffset));
    ik.SetIkRotation(hand.goal, ballOrigin.Rotation() * hand.rotation);
  }
}

void HandsIKControl::OnDisable() {
  // Off, the arms follow the animation alone.
  if (auto* ik = GetComponent<engine::HandIk>()) {
    for (const engine::IkGoal goal : {engine::IkGoal::RightHand, engine::IkGoal::LeftHand}) {
      ik->SetIkPositionWeight(goal, 0.0f);
      ik->SetIkRotationWeight(goal, 0.0f);
    }
  }
}
