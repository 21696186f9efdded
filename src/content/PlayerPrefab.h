#pragma once
// A player, its root at its feet: an upright rigid body (rotation frozen) with a capsule
// collider, the animated character in the player's colours on a pivot that flips on long jumps,
// a ball origin in front of the chest, and the player's state, hand, jump, trampoline contact,
// ball-after-long-jump, ball-spam cooldown, presentation and bounce effects.
// User and bots share it; "controller" says what drives it: "user" (touch), "bot" (its own
// chance each frame) or "none" (the default: nothing, for scenes that drive it themselves).
// Bots carry a floating name label unless told otherwise.
//
// Fields (all optional): name, controller, chanceToThrowEachFrame, nameLabel, mass, radius,
// height, ballOrigin, throwAngle, throwVelocity, jumpUpVelocity, longJumpAngle, cooldown, color,
// headColor.

#include <vector>

#include <nlohmann/json.hpp>

#include "platform/scene/Template.h"

namespace content {

class PlayerPrefab {
 public:
  PlayerPrefab() = delete;

  // A player given perfect-mode balls (the user's) carries the perfect mode with them.
  static engine::Template Build(const nlohmann::json& data, engine::Template ball,
                                std::vector<engine::Template> perfectBalls = {});
  // The player section as a level reads it for the user's player: driven by touch unless the
  // section says otherwise.
  static nlohmann::json UserPlayer(const nlohmann::json& data);
  // The bot section as a level reads it for every bot: driven by itself, named "Bot" and red
  // unless the section says otherwise.
  static nlohmann::json BotPlayer(const nlohmann::json& data);
};

}  // namespace content
