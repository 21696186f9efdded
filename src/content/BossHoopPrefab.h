#pragma once
// The boss duel's hoop, which the level's one playing part (its finish part) carries when the
// level template names a bossHoop: swinging parts between the two lanes, each a cup on an arm
// that reaches over the boss's lane (lane 0) or the user's (lane 1), with its own goal detector.
// The bot of such a level is the boss: it throws by the boss's rule (race/BossThrow).
//
// Fields (all optional): name, armLength (from between the lanes to a lane's middle), cupRadius,
// tiltAngle, cupColor, standColor, parts (a list; each part's distance along the lane part and
// the height of its cup's rim, and whether it starts on the boss's side), boss (the boss's
// hitRateRange [min, max] and targetHeight: entry i is the boss's height at which a throw drops
// into part i).

#include <nlohmann/json.hpp>

#include "platform/scene/Template.h"

namespace content {

class BossHoopPrefab {
 public:
  BossHoopPrefab() = delete;

  static constexpr int kMaxParts = 8;

  static engine::Template Build(const nlohmann::json& data);
  // The bot `player` as the boss: it throws by the boss's rule, with the section's boss fields.
  static engine::Template Boss(const nlohmann::json& data, const engine::Template& player);
};

}  // namespace content
