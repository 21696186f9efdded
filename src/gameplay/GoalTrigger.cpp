/*
 * Recognises a goal from two reports: entering the top volume records a candidate, and that same
 * ball leaving the bottom one raises the event.
 */
#include "gameplay/GoalTrigger.h"

#include "gameplay/Ball.h"
#include "gameplay/GoalTriggerPart.h"

GoalTriggerPart* GoalTrigger::Top() const {
  return top.Get();
}

GoalTriggerPart* GoalTrigger::Bot() const {
  return bot.Get();
}

void GoalTrigger::SetTop(GoalTriggerPart* part) {
  top = part;
}

void GoalTrigger::SetBot(GoalTriggerPart* part) {
  bot = part;
}

Ball* GoalTrigger::CurrentBall() const {
  return currentBall.Get();
}

void GoalTrigger::BallEnter(Ball& ball, const GoalTriggerPart& part) {
  if (isTriggered || part.Id() != top.Id()) return;
  currentBall = ball;
}

void GoalTrigger::BallExit(Ball& ball, const GoalTriggerPart& part) {
  if (isTriggered || part.Id() != bot.Id() || currentBall.Id() != ball.Id()) return;
  // Set before the calls below, so reports that arrive while they run are ignored.
  isTriggered = true;
  ball.Hit();
  OnBallTrigger.Raise(ball);
}

void GoalTrigger::Reset() {
  isTriggered = false;
  currentBall.Reset();
}
