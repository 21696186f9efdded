/*
 * Translates the player's events into character animation, hand control and flips. OnCreate
 * subscribes to the throw, state and jump behaviours found on the same object; OnStart creates the
 * character and keeps references to its animator and hands. Bounces go to the animator as
 * triggers, while long jumps turn the rotation pivot with a tween. Winning or losing sets
 * hasFinished, which later jumps check and which also reaches a character created afterwards.
 */
#include "gameplay/PlayerAnimatorController.h"

#include "gameplay/HandsIKControl.h"
#include "gameplay/PlayerJumpBehaviour.h"
#include "gameplay/PlayerStateBehaviour.h"
#include "gameplay/PlayerThrowBehaviour.h"
#include "gameplay/Switches.h"
#include "platform/anim/Animator.h"
#include "platform/log/Log.h"
#include "platform/scene/Scene.h"
#include "platform/tween/Tween.h"

// Null until OnStart has created the character, and it stays null if the template or pivot was
// missing.
engine::Animator* PlayerAnimatorController::GetAnimator() const {
  return animator.Get();
}

HandsIKControl* PlayerAnimatorController::GetHandsIKControl() const {
  return handsIKControl.Get();
}

void PlayerAnimatorController::OnCreate() {
  playerThrowBehaviour = GetComponent<PlayerThrowBehaviour>();
  playerStateBehaviour = GetComponent<PlayerStateBehaviour>();
  playerJumpBehaviour = GetComponent<PlayerJumpBehaviour>();
  if (PlayerThrowBehaviour* thrower = playerThrowBehaviour.Get()) {
    // The hands are looked up when the event fires, not when subscribing, because they do not
    // exist until OnStart. A throw before that passes without effect.
    connections.emplace_back(thrower->OnThrow.Subscribe([this] {
      if (HandsIKControl* hands = handsIKControl.Get()) hands->OnThrow();
    }));
    connections.emplace_back(thrower->OnDrawBall.Subscribe([this] {
      if (HandsIKControl* hands = handsIKControl.Get()) hands->OnDrawBall();
    }));
  }
  if (PlayerStateBehaviour* state = playerStateBehaviour.Get()) {
    connections.emplace_back(state->OnWin.Subscribe([this] { Win(); }));
    connections.emplace_back(state->OnLose.Subscribe([this] { Lose(); }));
  }
  if (PlayerJumpBehaviour* jumper = playerJumpBehaviour.Get()) {
    connections.emplace_back(jumper->OnJump.Subscribe([this] { Jump(); }));
    connections.emplace_back(jumper->OnLongJump.Subscribe([this] { LongJump(); }));
  }
}

void PlayerAnimatorController::OnStart() {
  engine::SceneObject* pivot = animatorOffsetPivot.Get();
  if (!playerAnimatorTemplate || !pivot) {
    engine::LogWarning("{}: no character template or pivot; the player shows no character",
                       Object().Name());
    return;
  }
  engine::SceneObject& character = GetScene().Instantiate(playerAnimatorTemplate, pivot);
  animator = character.GetComponentInChildren<engine::Animator>();
  handsIKControl = character.GetComponentInChildren<HandsIKControl>();
  if (HandsIKControl* hands = handsIKControl.Get()) {
    const PlayerThrowBehaviour* thrower = playerThrowBehaviour.Get();
    // Without a throw behaviour the hands are given no target.
    hands->SetTarget(thrower ? thrower->BallOrigin() : nullptr);
    // A race decided before the character existed leaves the hands off from the start.
    if (hasFinished) hands->SetEnabled(false);
  }
}

// Does nothing while there is no animator; the trigger is not kept for a character that comes
// later.
void PlayerAnimatorController::SetTrigger(const char* name) {
  if (engine::Animator* character = animator.Get()) character->SetTrigger(name);
}

void PlayerAnimatorController::Jump() {
  if (!hasFinished) SetTrigger("Jump");
}

// Turns the pivot and not the animator, so it needs no character to run.
void PlayerAnimatorController::LongJump() {
  engine::SceneObject* pivot = rotationPivot.Get();
  if (hasFinished || !pivot) return;
  engine::Transform& transform = pivot->GetTransform();
  engine::Tween::Kill(transform);  // a flip still running gives way to the new one
  if (SwitchOn(&ABSettings::Polish)) {
    engine::Tween::RotateLocal(transform, {kPolishFlipDegrees, 0.0f, 0.0f}, kPolishFlipSeconds,
                               engine::RotateMode::Beyond360)
        .SetEase(engine::Ease::OutSine);
  } else {
    // Linear easing keeps the speed constant, so the repeated runs join without slowing between
    // turns; the single flip above slows towards its end instead.
    engine::Tween::RotateLocal(transform, {kFlipDegrees, 0.0f, 0.0f}, kFlipSeconds,
                               engine::RotateMode::Beyond360)
        .SetEase(engine::Ease::Linear)
        .SetLoops(kFlipRuns);
  }
}

// Finish comes first, so a waiting bounce is cleared and the hands are off before the closing
// triggers are set.
void PlayerAnimatorController::Win() {
  Finish();
  SetTrigger("Idle");
  SetTrigger("Finish");
}

void PlayerAnimatorController::Lose() {
  Finish();
  SetTrigger("Idle");
}

// Shared by both outcomes. The flag stops further bounces and flips, and OnStart reads it to turn
// off hands that did not exist yet when the race was decided.
void PlayerAnimatorController::Finish() {
  if (HandsIKControl* hands = handsIKControl.Get()) hands->SetEnabled(false);
  hasFinished = true;
  // A bounce the character had not played yet is not played after the end.
  if (engine::Animator* character = animator.Get()) character->ResetTrigger("Jump");
  // The flag only keeps new flips from starting, so one already running has to be ended here.
  if (engine::SceneObject* pivot = rotationPivot.Get()) engine::Tween::Kill(pivot->GetTransform());
}
