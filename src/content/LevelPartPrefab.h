#pragma once
// A level part: a row of lane parts side by side along x, centred on the part, with the hoop
// models it may choose from and the trampoline every lane part gets.
//
// Fields (all optional): name, lanes, laneSpacing, hoopWeights (one per hoop model, default 1
// each), templateHoop (index of the hoop kept when the choice picks nothing, default 0).

#include <vector>

#include <nlohmann/json.hpp>

#include "content/LaneProp.h"
#include "platform/scene/Template.h"

namespace content {

struct LevelPartPieces {
  std::vector<engine::Template> hoops;  // in the order they become available
  engine::Template trampoline;
  engine::Template lanePart;
  std::vector<LaneProp> props;  // laid in every lane part
};

class LevelPartPrefab {
 public:
  LevelPartPrefab() = delete;

  static constexpr int kMaxLanes = 8;

  static engine::Template Build(const nlohmann::json& data, const LevelPartPieces& pieces);
};

}  // namespace content
