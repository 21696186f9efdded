/*
 * Subscribes to the long jump event so that each raise draws a ball.
 */
#include "gameplay/DrawBallAfterLongJump.h"

#include "gameplay/PlayerJumpBehaviour.h"
#include "gameplay/PlayerThrowBehaviour.h"

void DrawBallAfterLongJump::OnCreate() {
  auto* jump = GetComponent<PlayerJumpBehaviour>();
  const engine::Ref<PlayerThrowBehaviour> thrower = GetComponent<PlayerThrowBehaviour>();
  if (!jump || !thrower) return;
  onLongJump = jump->OnLongJump.Subscribe([thrower] {
    // The thrower may be gone by the time a jump starts.
    if (PlayerThrowBehaviour* hand = thrower.Get()) hand->DrawBall();
  });
}
