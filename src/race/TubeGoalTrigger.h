#pragma once
// A cup's goal detector: two stacked trigger volumes, as a hoop's. A goal is a ball that entered
// the upper one, was still the latest ball to do so, and then left through the lower one. Unlike
// a hoop's it scores no ball points and stops no miss timer: the cup pays on its own.

#include "gameplay/BallEvent.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Ball;
class TubeGoalTriggerPart;

class TubeGoalTrigger : public engine::Component {
 public:
  // Raised with the ball, at most once until Reset.
  BallEvent OnBallTrigger;

  TubeGoalTriggerPart* Top() const;
  TubeGoalTriggerPart* Bot() const;
  void SetTop(TubeGoalTriggerPart* part);
  void SetBot(TubeGoalTriggerPart* part);

  bool IsTriggered() const { return isTriggered; }
  // The candidate: the last ball that entered the upper volume while armed.
  Ball* CurrentBall() const;

  // Called by the two volumes.
  void BallEnter(Ball& ball, const TubeGoalTriggerPart& part);
  void BallExit(Ball& ball, const TubeGoalTriggerPart& part);
  // Armed again, without a candidate.
  void Reset();

 private:
  engine::Ref<TubeGoalTriggerPart> top;
  engine::Ref<TubeGoalTriggerPart> bot;
  bool isTriggered = false;
  engine::Ref<Ball> currentBall;
};
