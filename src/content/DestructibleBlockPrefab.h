#pragma once
// A block on the floor under a lane part's hoop, where the balls that drop through the net or off
// the rim land: the first ball cracks it, a second bursts it. Players pass through it.
//
// Fields (all optional): name, position (in the lane part; the block's centre), size, color,
// crackedColor.

#include <nlohmann/json.hpp>

#include "content/LaneProp.h"

namespace content {

class DestructibleBlockPrefab {
 public:
  DestructibleBlockPrefab() = delete;

  static constexpr glm::vec3 kDefaultSize{0.8f, 0.8f, 0.8f};
  // On the floor below a hoop at the lane part's default hoop origin.
  static constexpr glm::vec3 kDefaultPosition{0.0f, 0.4f, 6.1f};

  static LaneProp Build(const nlohmann::json& data);
};

}  // namespace content
