/*
 * Gives a bot with a ball in hand a fresh random draw on each frame; at the default threshold of
 * 0.9 about one frame in ten throws.
 */
#include "race/BotPlayerController.h"

#include "gameplay/PlayerThrowBehaviour.h"
#include "platform/scene/Random.h"
#include "platform/scene/SceneObject.h"

void BotPlayerController::OnCreate() {
  playerThrowBehaviour = GetComponent<PlayerThrowBehaviour>();
}

void BotPlayerController::OnUpdate() {
  PlayerThrowBehaviour* thrower = playerThrowBehaviour.Get();
  if (!thrower || !thrower->HasBall() || !shouldThrow) return;
  // A frozen bot goes on drawing; Throw() itself refuses.
  if (engine::Random::Value() > chanceToThrowEachFrame) thrower->Throw();
}
