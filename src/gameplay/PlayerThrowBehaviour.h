#pragma once
// A player's hand: holds at most one ball at its ball origin, draws a new one when told, and
// throws the held one straight down the track (+z) at a fixed speed and elevation. Nothing is
// queued: a throw with an empty hand, while it may not throw or outside the Playing state is
// ignored, and so is a draw with a ball in hand.

#include <glm/glm.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/Event.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Template.h"

class Ball;
class PlayerStateBehaviour;

class PlayerThrowBehaviour : public engine::Component {
 public:
  static constexpr float kDefaultThrowAngle = 45.0f;
  static constexpr float kDefaultThrowVelocity = 8.6f;

  const engine::Template& BallTemplate() const { return ballTemplate; }
  // A held ball is replaced at once by one of the new template (a new skin shows immediately).
  void SetBallTemplate(engine::Template value);
  // Valid within the call.
  engine::Transform* BallOrigin() const;
  void SetBallOrigin(engine::SceneObject* origin) { ballOrigin = origin; }
  // Degrees above the forward axis.
  float ThrowAngle() const { return throwAngle; }
  void SetThrowAngle(float degrees) { throwAngle = degrees; }
  float ThrowVelocity() const { return throwVelocity; }
  void SetThrowVelocity(float value) { throwVelocity = value; }
  // (0, sin a, cos a) times the speed, in world axes.
  glm::vec3 LaunchVelocity() const;

  engine::Event<> OnThrow;
  engine::Event<> OnDrawBall;

  // Consecutive misses of this player's balls: a goal resets it.
  int MissCount() const { return missCount; }
  bool CanThrow() const { return canThrow; }
  void SetCanThrow(bool value) { canThrow = value; }

  bool HasBall() const;
  // The held ball, or nullptr; valid within the call.
  Ball* HeldBall() const;
  void DrawBall();
  void Throw();

  void OnCreate() override;
  void OnStart() override;

 private:
  void HideBall();

  engine::Template ballTemplate;
  engine::Ref<engine::SceneObject> ballOrigin;
  float throwAngle = kDefaultThrowAngle;
  float throwVelocity = kDefaultThrowVelocity;
  engine::Ref<Ball> ball;
  engine::Ref<PlayerStateBehaviour> playerStateBehaviour;
  int missCount = 0;
  bool canThrow = true;
  engine::ScopedConnection onWin;
  engine::ScopedConnection onLose;
};
