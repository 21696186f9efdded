/*
 * Passes a trampoline contact on to the jump and throw components found on the same object at
 * creation; either may be absent.
 */
#include "gameplay/PlayerTrampolineTrigger.h"

#include "gameplay/PlayerJumpBehaviour.h"
#include "gameplay/PlayerThrowBehaviour.h"
#include "gameplay/Switches.h"
#include "gameplay/TrampolineBase.h"
#include "platform/physics/Collider.h"
#include "platform/scene/SceneObject.h"

void PlayerTrampolineTrigger::OnCreate() {
  playerThrowBehaviour = GetComponent<PlayerThrowBehaviour>();
  playerJumpBehaviour = GetComponent<PlayerJumpBehaviour>();
}

void PlayerTrampolineTrigger::OnTriggerEnter(engine::Collider& other) {
  if (!other.Object().GetComponent<TrampolineBase>()) return;
  // Jump ignores the contact during a long jump's guard, but the draw below still takes place.
  if (PlayerJumpBehaviour* jump = playerJumpBehaviour.Get()) jump->Jump();
  if (SwitchOn(&ABSettings::AbilityToSpamBalls)) return;
  if (PlayerThrowBehaviour* thrower = playerThrowBehaviour.Get()) thrower->DrawBall();
}
