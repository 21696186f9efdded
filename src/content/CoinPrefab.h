#pragma once
// A coin to collect, hanging on the long jump that a goal at the hoop before sends the user's
// player on, so it pays for a goal; it stays only on the user's lane, and the first lane part of
// a lane, which no long jump reaches, has none.
//
// Fields (all optional): name, arcPoint (how far along that jump, 0 the launch, 1 the landing),
// radius, color.

#include <nlohmann/json.hpp>

#include "content/LaneProp.h"

namespace content {

class CoinPrefab {
 public:
  CoinPrefab() = delete;

  // Clear of the bounces at both ends: a player bouncing in place never reaches it.
  static constexpr float kMinArcPoint = 0.1f;
  static constexpr float kMaxArcPoint = 0.9f;
  // In the lane part, until the level has built its lanes: about where the default arc point
  // falls, behind the trampoline and out of the bounce.
  static constexpr glm::vec3 kUnplacedPosition{0.0f, 4.0f, -2.0f};

  static LaneProp Build(const nlohmann::json& data);
};

}  // namespace content
