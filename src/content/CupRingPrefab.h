#pragma once
// A ring of three cups on a turntable beside a lane part's trampoline, turning a third of a turn
// when the lane part's hoop is passed. Only for the eye: it has no collider.
//
// Fields (all optional): name, position (in the lane part), radius (of the ring), cupColor,
// baseColor.

#include <nlohmann/json.hpp>

#include "content/LaneProp.h"

namespace content {

class CupRingPrefab {
 public:
  CupRingPrefab() = delete;

  static constexpr glm::vec3 kDefaultPosition{-1.2f, 0.0f, 1.0f};

  static LaneProp Build(const nlohmann::json& data);
};

}  // namespace content
