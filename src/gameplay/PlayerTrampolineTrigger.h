#pragma once
// A player landing on a trampoline bounces and, outside the ball-spam cohort, draws a ball.

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class PlayerJumpBehaviour;
class PlayerThrowBehaviour;

class PlayerTrampolineTrigger : public engine::Component {
 public:
  void OnCreate() override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  engine::Ref<PlayerThrowBehaviour> playerThrowBehaviour;
  engine::Ref<PlayerJumpBehaviour> playerJumpBehaviour;
};
