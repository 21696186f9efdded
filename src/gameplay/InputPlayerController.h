#pragma once
// Makes the user's player throw its ball the moment a finger touches the screen.

#include "platform/scene/Component.h"
#include "platform/scene/Event.h"
#include "platform/scene/Ref.h"

class PlayerThrowBehaviour;

class InputPlayerController : public engine::Component {
 public:
  void OnCreate() override;

 private:
  void OnInputStart();

  engine::Ref<PlayerThrowBehaviour> playerThrowBehaviour;
  engine::ScopedConnection inputStart;
};
