/*
 * Counts goals from the detectors under the hoop and raises the passed event when the count
 * reaches their number.
 */
#include "gameplay/HoopBase.h"

#include "gameplay/GoalTrigger.h"
#include "platform/scene/SceneObject.h"

void HoopBase::OnCreate() {
  for (GoalTrigger* trigger : Object().GetComponentsInChildren<GoalTrigger>()) {
    goalTriggers.emplace_back(trigger);
    connections.emplace_back(trigger->OnBallTrigger.Subscribe([this](Ball&) { GoalCredited(); }));
  }
}

void HoopBase::GoalCredited() {
  ++triggeredCount;
  if (triggeredCount == static_cast<int>(goalTriggers.size()) && !isTriggered) {
    // Set before raising, so a listener that calls ManualTrigger does not raise the event again.
    isTriggered = true;
    OnLevelPartPassed.Raise();
  }
}

void HoopBase::ManualTrigger() {
  if (isTriggered) return;
  isTriggered = true;
  OnLevelPartPassed.Raise();
}
