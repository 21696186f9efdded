#pragma once
// A lane obstacle that takes two balls to break: the first ball cracks it, a second, different
// ball bursts it. A ball striking it again counts nothing.

#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"

namespace engine {
class ParticleSystem;
}
class Ball;

class DestructibleBlock : public engine::Component {
 public:
  static constexpr float kEffectSeconds = 2.0f;

  // Scene data.
  engine::Ref<engine::SceneObject> solidBlock;
  engine::Ref<engine::SceneObject> crackedBlock;
  engine::Ref<engine::ParticleSystem> destructionEffect;  // a child of the block

  bool IsFirstHit() const { return isFirstHit; }
  std::size_t BallsTaken() const { return collisionBalls.size(); }

  void OnCreate() override;
  void OnContactBegin(const engine::Contact& contact) override;

 private:
  void Break();

  bool isFirstHit = true;
  std::vector<engine::Ref<Ball>> collisionBalls;
};
