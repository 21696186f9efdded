/*
 * StartPerfect hands the thrower a special ball, and StopPerfect hands the normal one back. The
 * mode ends through the win and lose events, or through the miss count, which is polled every
 * frame.
 */
#include "race/PlayerPerfectBehaviour.h"

#include <algorithm>

#include "gameplay/PlayerStateBehaviour.h"
#include "gameplay/PlayerThrowBehaviour.h"
#include "gameplay/Switches.h"
#include "platform/log/Log.h"

void PlayerPerfectBehaviour::OnCreate() {
  playerThrowBehaviour = GetComponent<PlayerThrowBehaviour>();
  playerStateBehaviour = GetComponent<PlayerStateBehaviour>();
  if (PlayerStateBehaviour* state = playerStateBehaviour.Get()) {
    // The handlers capture this component, so their connections are held as its members.
    onWin = state->OnWin.Subscribe([this] { StopPerfect(); });
    onLose = state->OnLose.Subscribe([this] { StopPerfect(); });
  }
}

void PlayerPerfectBehaviour::StartPerfect() {
  if (!SwitchOn(&ABSettings::Perfect)) return;
  PlayerThrowBehaviour* thrower = playerThrowBehaviour.Get();
  if (!thrower || perfectBallTemplates.empty()) {
    engine::LogWarning("{}: no thrower or no perfect balls; the perfect shot changes nothing",
                       Object().Name());
    return;
  }
  const int last = static_cast<int>(perfectBallTemplates.size()) - 1;
  // The list may have been replaced by a shorter one since the last shot, so the index is brought
  // into range before use.
  currentIndex = std::clamp(currentIndex, 0, last);
  isInPerfectMode = true;
  thrower->SetBallTemplate(perfectBallTemplates[static_cast<std::size_t>(currentIndex)]);
  // With three templates, shots in a row take entries 0, 1, 2, 2.
  currentIndex = std::clamp(currentIndex + 1, 0, last);
}

void PlayerPerfectBehaviour::OnUpdate() {
  if (!isInPerfectMode || !SwitchOn(&ABSettings::Perfect)) return;
  const PlayerThrowBehaviour* thrower = playerThrowBehaviour.Get();
  if (thrower && thrower->MissCount() > 0) StopPerfect();
}

void PlayerPerfectBehaviour::StopPerfect() {
  // Remembered before the flag is cleared, as the last line needs the old value.
  const bool wasPerfect = isInPerfectMode;
  isInPerfectMode = false;
  currentIndex = 0;
  // Out of the mode the normal ball is already in hand: giving it again would swap the ball.
  PlayerThrowBehaviour* thrower = playerThrowBehaviour.Get();
  if (wasPerfect && thrower && ballTemplate) thrower->SetBallTemplate(ballTemplate);
}
