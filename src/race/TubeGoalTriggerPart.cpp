/*
 * Forwards enter and exit events of balls to the detector found in OnCreate, adding itself as the
 * part so the detector can tell its two volumes apart.
 */
#include "race/TubeGoalTriggerPart.h"

#include "gameplay/Ball.h"
#include "platform/physics/Collider.h"
#include "platform/scene/SceneObject.h"
#include "race/TubeGoalTrigger.h"

TubeGoalTrigger* TubeGoalTriggerPart::GetGoalTrigger() const {
  return goalTrigger.Get();
}

void TubeGoalTriggerPart::OnCreate() {
  goalTrigger = Object().GetComponentInParent<TubeGoalTrigger>();
}

void TubeGoalTriggerPart::OnTriggerEnter(engine::Collider& other) {
  // Only the collider's own object is searched, so a collider on a ball's child object is ignored.
  Ball* ball = other.Object().GetComponent<Ball>();
  if (TubeGoalTrigger* trigger = goalTrigger.Get(); trigger && ball)
    trigger->BallEnter(*ball, *this);
}

void TubeGoalTriggerPart::OnTriggerExit(engine::Collider& other) {
  Ball* ball = other.Object().GetComponent<Ball>();
  if (TubeGoalTrigger* trigger = goalTrigger.Get(); trigger && ball)
    trigger->BallExit(*ball, *this);
}
