/*
 * Each throw sets the game time after which a new ball is due, and the update draws it once that
 * time has passed.
 */
#include "gameplay/PlayerThrowCooldownBehaviour.h"

#include "gameplay/PlayerThrowBehaviour.h"
#include "gameplay/Switches.h"
#include "platform/scene/Scene.h"

void PlayerThrowCooldownBehaviour::OnCreate() {
  playerThrowBehaviour = GetComponent<PlayerThrowBehaviour>();
  if (PlayerThrowBehaviour* thrower = playerThrowBehaviour.Get()) {
    onThrow = thrower->OnThrow.Subscribe(
        [this] { nextDrawBallTime = GetScene().GetClock().GameTime() + cooldown; });
  }
}

void PlayerThrowCooldownBehaviour::OnUpdate() {
  if (!SwitchOn(&ABSettings::AbilityToSpamBalls)) return;
  // A throw at 5.0 with a cooldown of 1 draws on the first frame later than 6.0. Further calls do
  // nothing while a ball is held.
  if (GetScene().GetClock().GameTime() <= nextDrawBallTime) return;
  if (PlayerThrowBehaviour* thrower = playerThrowBehaviour.Get()) thrower->DrawBall();
}
