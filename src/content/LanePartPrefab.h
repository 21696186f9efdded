#pragma once
// A lane part: its throw origin (where the trampoline goes) and its hoop origin, and the link
// that long-jumps the lane's player here once the lane part before it is passed.
//
// Fields (all optional): name, throwOrigin, hoopOrigin (both local to the lane part). The hoop's
// place relative to the trampoline picks the moment of the bounce at which a throw scores.

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "platform/scene/Template.h"

namespace content {

class LanePartPrefab {
 public:
  LanePartPrefab() = delete;

  // A throw at the top of the bounce drops through this hoop, 6 m ahead, at 3.6 m/s.
  static constexpr glm::vec3 kDefaultHoopOrigin{0.0f, 7.8f, 6.0f};

  static engine::Template Build(const nlohmann::json& data);
};

}  // namespace content
