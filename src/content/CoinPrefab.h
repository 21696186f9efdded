#pragma once
// A coin to collect, spinning over a lane part's trampoline where the user's player bounces
// through it; it stays only on the user's lane.
//
// Fields (all optional): name, position (in the lane part), radius, color.

#include <nlohmann/json.hpp>

#include "content/LaneProp.h"

namespace content {

class CoinPrefab {
 public:
  CoinPrefab() = delete;

  // Well inside the bounce of a player, who rises about 5 m over the trampoline.
  static constexpr glm::vec3 kDefaultPosition{0.0f, 2.6f, 0.0f};

  static LaneProp Build(const nlohmann::json& data);
};

}  // namespace content
