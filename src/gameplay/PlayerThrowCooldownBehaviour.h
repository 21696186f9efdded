#pragma once
// In the ball-spam cohort, gives the player a new ball a fixed time after each throw.

#include "platform/scene/Component.h"
#include "platform/scene/Event.h"
#include "platform/scene/Ref.h"

class PlayerThrowBehaviour;

class PlayerThrowCooldownBehaviour : public engine::Component {
 public:
  static constexpr float kDefaultCooldown = 1.0f;

  float Cooldown() const { return cooldown; }
  void SetCooldown(float seconds) { cooldown = seconds; }
  double NextDrawBallTime() const { return nextDrawBallTime; }

  void OnCreate() override;
  void OnUpdate() override;

 private:
  float cooldown = kDefaultCooldown;
  engine::Ref<PlayerThrowBehaviour> playerThrowBehaviour;
  double nextDrawBallTime = 0;  // game time
  engine::ScopedConnection onThrow;
};
