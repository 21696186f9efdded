/*
 * Subscribes to input start at creation and answers it by throwing the ball, if one is held.
 */
#include "gameplay/InputPlayerController.h"

#include "gameplay/InputManager.h"
#include "gameplay/PlayerThrowBehaviour.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"

void InputPlayerController::OnCreate() {
  playerThrowBehaviour = Object().GetComponent<PlayerThrowBehaviour>();
  if (!playerThrowBehaviour)
    engine::LogWarning("InputPlayerController: no throw behaviour on \"{}\"", Object().Name());
  InputManager* manager = InputManager::Instance();
  // The manager must exist by now, because the subscription is attempted only here.
  if (!manager) {
    engine::LogWarning("InputPlayerController: no input manager; the player will not throw");
    return;
  }
  // Kept in a scoped connection because the listener captures this and must not outlive the
  // component.
  inputStart = manager->OnInputStart([this](glm::vec2) { OnInputStart(); });
}

void InputPlayerController::OnInputStart() {
  // Throw checks that the level is playing.
  if (PlayerThrowBehaviour* thrower = playerThrowBehaviour.Get(); thrower && thrower->HasBall())
    thrower->Throw();
}
