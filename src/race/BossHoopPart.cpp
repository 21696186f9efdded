/*
 * Turns a part of the duel's hoop from one lane to the other on each goal until the duel is
 * decided. Creation looks up the detector, the animator and the owning hoop, applies the starting
 * pose and subscribes to the detector. From then on a goal flips the side, starts the swing and
 * reports to the hoop, whose IsTriggered() stops further swings.
 */
#include "race/BossHoopPart.h"

#include "gameplay/GoalTrigger.h"
#include "platform/anim/Animator.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tween.h"
#include "race/BossHoop.h"

GoalTrigger* BossHoopPart::GetGoalTrigger() const {
  return goalTrigger.Get();
}

glm::vec3 BossHoopPart::FacingAngles(bool facesBoss) {
  // Both swings pass through -90: from -0.1 to -179.9 and back is 179.8 degrees, whereas an exact
  // 180 would leave the shortest way undecided.
  return {0.0f, facesBoss ? -180.0f + kDelta : -kDelta, 0.0f};
}

glm::vec3 BossHoopPart::TiltAngles(bool facesBoss) const {
  return {facesBoss ? tiltAngle : -tiltAngle, 0.0f, 0.0f};
}

void BossHoopPart::OnCreate() {
  goalTrigger = Object().GetComponentInChildren<GoalTrigger>();
  animator = Object().GetComponentInChildren<engine::Animator>();
  bossHoop = Object().GetComponentInParent<BossHoop>();
  GetTransform().SetLocalEulerAngles(FacingAngles(bossSide));
  if (engine::SceneObject* cup = cupPivot.Get())
    cup->GetTransform().SetLocalEulerAngles(TiltAngles(bossSide));
  if (GoalTrigger* goal = goalTrigger.Get())
    onGoal = goal->OnBallTrigger.Subscribe([this](Ball&) { OnGoal(); });
}

void BossHoopPart::OnGoal() {
  BossHoop* hoop = bossHoop.Get();
  if (hoop && hoop->IsTriggered()) return;
  // The side changes at once, before the arm has moved, so whatever reads BossSide() during the
  // hoop's call below already sees the new side.
  bossSide = !bossSide;
  engine::Tween::RotateLocal(GetTransform(), FacingAngles(bossSide), kSwingSeconds,
                             engine::RotateMode::Shortest);
  engine::Ref<engine::Animator> toReset = animator;
  engine::Tween::DelayedCall(kAnimatorResetDelay, [toReset] {
    if (engine::Animator* a = toReset.Get()) a->SetTrigger("Reset");
  }).SetTarget(*this);
  engine::Ref<GoalTrigger> toArm = goalTrigger;
  if (engine::SceneObject* cup = cupPivot.Get()) {
    engine::Tween::RotateLocal(cup->GetTransform(), TiltAngles(bossSide), kSwingSeconds,
                               engine::RotateMode::Shortest)
        .OnComplete([toArm] {
          if (GoalTrigger* goal = toArm.Get()) goal->Reset();
        });
  } else {
    // No cup to tilt: the detector is armed again after the same time.
    engine::Tween::DelayedCall(kSwingSeconds, [toArm] {
      if (GoalTrigger* goal = toArm.Get()) goal->Reset();
    }).SetTarget(*this);
  }
  if (hoop) hoop->OnBallTrigger();
}
