#pragma once
// A player, its root at its feet: an upright rigid body (rotation frozen) with a capsule
// collider, a capsule body and a round head, a ball origin in front of the chest, and the
// player's state, hand, jump, trampoline contact, ball-after-long-jump and ball-spam cooldown.
// User and bots share it; what drives them (touch or a bot controller) is added by their own
// parts of the game.
//
// Fields (all optional): name, mass, radius, height, ballOrigin, throwAngle, throwVelocity,
// jumpUpVelocity, longJumpAngle, cooldown, color, headColor.

#include <nlohmann/json.hpp>

#include "platform/scene/Template.h"

namespace content {

class PlayerPrefab {
 public:
  PlayerPrefab() = delete;

  static engine::Template Build(const nlohmann::json& data, engine::Template ball);
};

}  // namespace content
