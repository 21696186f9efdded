#pragma once
// One goal detector: two stacked trigger volumes. A goal is a ball that entered the upper one,
// was still the latest ball to do so, and then left through the lower one. Armed, the detector
// records and replaces its candidate ball; triggered, it ignores everything until Reset.

#include "gameplay/BallEvent.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Ball;
class GoalTriggerPart;

class GoalTrigger : public engine::Component {
 public:
  // Raised with the scoring ball, after the ball's own Hit, at most once until Reset.
  BallEvent OnBallTrigger;

  GoalTriggerPart* Top() const;
  GoalTriggerPart* Bot() const;
  void SetTop(GoalTriggerPart* part);
  void SetBot(GoalTriggerPart* part);

  bool IsTriggered() const { return isTriggered; }
  void SetIsTriggered(bool value) { isTriggered = value; }
  // The candidate: the last ball that entered the upper volume while armed.
  Ball* CurrentBall() const;

  // Called by the two volumes.
  void BallEnter(Ball& ball, const GoalTriggerPart& part);
  void BallExit(Ball& ball, const GoalTriggerPart& part);
  // Armed again, without a candidate.
  void Reset();

 private:
  engine::Ref<GoalTriggerPart> top;
  engine::Ref<GoalTriggerPart> bot;
  bool isTriggered = false;
  engine::Ref<Ball> currentBall;
};
