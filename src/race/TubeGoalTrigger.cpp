/*
 * Recognises a goal from two events: entering the top volume makes a ball the candidate, and that
 * same ball leaving the bottom one raises OnBallTrigger. isTriggered then blocks both until Reset.
 */
#include "race/TubeGoalTrigger.h"

#include "gameplay/Ball.h"
#include "race/TubeGoalTriggerPart.h"

TubeGoalTriggerPart* TubeGoalTrigger::Top() const {
  return top.Get();
}

TubeGoalTriggerPart* TubeGoalTrigger::Bot() const {
  return bot.Get();
}

void TubeGoalTrigger::SetTop(TubeGoalTriggerPart* part) {
  top = part;
}

void TubeGoalTrigger::SetBot(TubeGoalTriggerPart* part) {
  bot = part;
}

Ball* TubeGoalTrigger::CurrentBall() const {
  return currentBall.Get();
}

void TubeGoalTrigger::BallEnter(Ball& ball, const TubeGoalTriggerPart& part) {
  if (isTriggered || part.Id() != top.Id()) return;
  currentBall = ball;
}

void TubeGoalTrigger::BallExit(Ball& ball, const TubeGoalTriggerPart& part) {
  if (isTriggered || part.Id() != bot.Id() || currentBall.Id() != ball.Id()) return;
  // Set before raising, so a handler that leads back here finds the detector closed.
  isTriggered = true;
  OnBallTrigger.Raise(ball);
}

void TubeGoalTrigger::Reset() {
  isTriggered = false;
  currentBall.Reset();
}
