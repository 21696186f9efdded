/*
 * Forwards trigger contacts to the goal trigger found among its parents at creation, passing
 * itself along so that the receiver can tell the two volumes apart.
 */
#include "gameplay/GoalTriggerPart.h"

#include "gameplay/Ball.h"
#include "gameplay/GoalTrigger.h"
#include "platform/physics/Collider.h"
#include "platform/scene/SceneObject.h"

GoalTrigger* GoalTriggerPart::GetGoalTrigger() const {
  return goalTrigger.Get();
}

void GoalTriggerPart::OnCreate() {
  goalTrigger = Object().GetComponentInParent<GoalTrigger>();
}

void GoalTriggerPart::OnTriggerEnter(engine::Collider& other) {
  Ball* ball = other.Object().GetComponent<Ball>();
  // Colliders without a Ball on their own object are ignored.
  if (GoalTrigger* trigger = goalTrigger.Get(); trigger && ball) trigger->BallEnter(*ball, *this);
}

void GoalTriggerPart::OnTriggerExit(engine::Collider& other) {
  Ball* ball = other.Object().GetComponent<Ball>();
  if (GoalTrigger* trigger = goalTrigger.Get(); trigger && ball) trigger->BallExit(*ball, *this);
}
