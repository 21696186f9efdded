#pragma once
// Hands a character's states of motion to an animator: at each change the trigger named after the
// new state ("Grounded", "Sliding", "Falling", "Rising", "Jumping"), and every frame the bool
// "OnGround" and the float "Speed" (metres per second along the ground). The animator's controller
// declares them all (the animator warns once of any it lacks, and goes on).

#include "platform/scene/Component.h"
#include "platform/scene/Event.h"
#include "platform/scene/Ref.h"
#include "toolkits/character/CharacterMotionState.h"

namespace engine {
class Animator;
}

namespace toolkits {

class CharacterController;

class CharacterAnimatorDriver final : public engine::Component {
 public:
  // Scene data.
  engine::Ref<CharacterController> character;
  engine::Ref<engine::Animator> animator;

  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;

 private:
  void Changed(CharacterMotionState from, CharacterMotionState to);

  engine::ScopedConnection changed_;
};

}  // namespace toolkits
