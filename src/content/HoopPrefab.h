#pragma once
// A basketball hoop, its root at the centre of the rim: a rim of capsules, a backboard behind it,
// a pole, and one goal detector of two stacked trigger volumes inside the rim (the upper just
// above the rim, the lower just below). Balls leave through the bottom of the lower volume only
// once they have dropped through the rim. Everything below the root sits under the model, which
// the wider-hoops cohort scales.
//
// Fields (all optional): name, rimRadius, tubeRadius, rimSegments, rimBounciness,
// triggerHeight (at least 0.3, so a fast ball cannot skip a volume in one step), triggerGap,
// backboardSize, backboardBounciness, poleHeight, rimColor, boardColor, poleColor.

#include <nlohmann/json.hpp>

#include "platform/scene/Template.h"

namespace content {

class HoopPrefab {
 public:
  HoopPrefab() = delete;

  static constexpr float kMinTriggerHeight = 0.3f;

  static engine::Template Build(const nlohmann::json& data);
};

}  // namespace content
