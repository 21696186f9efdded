/*
 * Keeps a handle to the held ball, which decides whether a draw or a throw goes ahead. DrawBall
 * creates a ball under the ball origin and listens to its hits and misses; Throw launches it and
 * drops the handle, which frees the hand for the next draw. A win or loss switches the ball origin
 * off.
 */
#include "gameplay/PlayerThrowBehaviour.h"

#include <cmath>
#include <numbers>

#include "core/LevelManager.h"
#include "gameplay/Ball.h"
#include "gameplay/PlayerStateBehaviour.h"
#include "platform/log/Log.h"
#include "platform/scene/Scene.h"

engine::Transform* PlayerThrowBehaviour::BallOrigin() const {
  engine::SceneObject* origin = ballOrigin.Get();
  return origin ? &origin->GetTransform() : nullptr;
}

glm::vec3 PlayerThrowBehaviour::LaunchVelocity() const {
  // At 45 degrees and speed 8.6 the launch is about 6.08 up and 6.08 forward.
  const float theta = throwAngle * std::numbers::pi_v<float> / 180.0f;
  return glm::vec3(0.0f, std::sin(theta), std::cos(theta)) * throwVelocity;
}

void PlayerThrowBehaviour::OnCreate() {
  playerStateBehaviour = GetComponent<PlayerStateBehaviour>();
  if (PlayerStateBehaviour* state = playerStateBehaviour.Get()) {
    onWin = state->OnWin.Subscribe([this] { HideBall(); });
    onLose = state->OnLose.Subscribe([this] { HideBall(); });
  }
}

void PlayerThrowBehaviour::OnStart() {
  DrawBall();
}

bool PlayerThrowBehaviour::HasBall() const {
  const Ball* held = ball.Get();
  // A ball marked for destruction no longer counts as held, even while its handle still resolves.
  return held && !held->PendingDestroy() && !held->Object().PendingDestroy();
}

Ball* PlayerThrowBehaviour::HeldBall() const {
  return HasBall() ? ball.Get() : nullptr;
}

void PlayerThrowBehaviour::SetBallTemplate(engine::Template value) {
  ballTemplate = std::move(value);
  // With an empty hand the template is only stored, and the next draw uses it.
  if (Ball* held = HeldBall()) {
    held->Object().SetActive(false);
    GetScene().Destroy(held->Object());
    ball.Reset();
    DrawBall();
  }
}

void PlayerThrowBehaviour::DrawBall() {
  if (HasBall()) return;
  engine::SceneObject* origin = ballOrigin.Get();
  if (!origin || !ballTemplate) {
    engine::LogWarning("player '{}' cannot draw a ball: no {}", Name(),
                       origin ? "ball template" : "ball origin");
    return;
  }
  engine::SceneObject& created = GetScene().Instantiate(ballTemplate, origin);
  Ball* drawn = created.GetComponent<Ball>();
  if (!drawn) {
    engine::LogWarning("player '{}': ball template '{}' has no ball", Name(), ballTemplate.Name());
    GetScene().Destroy(created);
    return;
  }
  ball = drawn;
  // The ball outlives its thrower when the player goes first: the handle checks.
  const engine::Ref<PlayerThrowBehaviour> self(this);
  // Both subscriptions outlast the throw, so a ball still reports after the hand lets go of it.
  // Miss, miss, hit takes the count through 1, 2, 0.
  drawn->OnHit.SubscribeForever([self] {
    if (PlayerThrowBehaviour* thrower = self.Get()) thrower->missCount = 0;
  });
  drawn->OnMiss.SubscribeForever([self] {
    if (PlayerThrowBehaviour* thrower = self.Get()) ++thrower->missCount;
  });
  OnDrawBall.Raise();
}

void PlayerThrowBehaviour::Throw() {
  Ball* held = HeldBall();
  const LevelManager* manager = LevelManager::Instance();
  if (!held || !canThrow || !manager || !manager->IsPlaying()) return;
  held->Throw(LaunchVelocity());
  // Emptied before the event, so a listener that draws at once finds the hand free.
  ball.Reset();
  OnThrow.Raise();
}

void PlayerThrowBehaviour::HideBall() {
  if (engine::SceneObject* origin = ballOrigin.Get()) origin->SetActive(false);
}
