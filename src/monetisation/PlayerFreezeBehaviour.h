#pragma once
// On every player: held in an ice cube it cannot throw and its pose stands still, until it is
// thawed by the freeze offer or by its own win or lose. The cube grows in and shrinks away.

#include <glm/glm.hpp>

#include "gameplay/PlayerThrowBehaviour.h"
#include "platform/anim/Animator.h"
#include "platform/scene/Component.h"
#include "platform/scene/Event.h"
#include "platform/scene/Ref.h"

class PlayerFreezeBehaviour : public engine::Component {
 public:
  static constexpr float kCubeSeconds = 0.3f;

  // Scene data: the cube, at its full scale.
  engine::Ref<engine::SceneObject> iceCube;

  bool IsFreezed() const { return isFreezed; }
  // Each does nothing when the player already is in that state.
  void Freeze();
  void Unfreeze();

  void OnStart() override;

 private:
  // Reads the player's parts once; a freeze before the first frame does it early.
  void Prepare();

  engine::Ref<PlayerThrowBehaviour> playerThrowBehaviour;
  engine::Ref<engine::Animator> animator;
  glm::vec3 initScale{1.0f};
  bool isFreezed = false;
  bool prepared = false;
  engine::ScopedConnection onWin;
  engine::ScopedConnection onLose;
};
