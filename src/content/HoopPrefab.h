#pragma once
// A basketball hoop, its root at the centre of the rim: a rim of capsules, a backboard behind it,
// a pole, and one goal detector of two stacked trigger volumes (the lower inside the ring just
// under the rim, the upper a gap above the rim and reaching forward over the approach). Balls
// leave the lower volume only once they have dropped through the rim. Everything below the root
// sits under the model, which the wider-hoops cohort scales.
//
// Fields (all optional): name, rimRadius, tubeRadius, rimSegments, rimBounciness,
// triggerHeight (at least 0.3, so a fast ball cannot skip a volume in one step), triggerGap
// (between the volumes, at least 0.3: wider than a ball, or a ball rising through the ring would
// touch the upper volume before it leaves the lower one and score),
// triggerReach (how far in front of the rim's centre the upper volume reaches), backboardSize,
// backboardBounciness, poleHeight, rimColor, boardColor, poleColor; those of the net and the
// dressing (HoopDressing.h); assistance (the shot assistance's, see HoopAssistancePrefab).

#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include "platform/scene/Template.h"

class GoalTriggerPart;
namespace engine {
class SceneObject;
}

namespace content {

class HoopPrefab {
 public:
  HoopPrefab() = delete;

  static constexpr float kMinTriggerHeight = 0.3f;
  static constexpr float kMinTriggerGap = 0.3f;
  // A ball (0.24 across) and one step of a ball rising at 8 m/s (0.16): entries are told before
  // exits, so a ball that met the upper volume in the step it left the lower one would score.
  static constexpr float kDefaultTriggerGap = 0.4f;
  // The lower volume's top, below the rim's centre.
  static constexpr float kBotDepth = 0.05f;
  // Far enough forward that a flat throw meets the upper volume, not so far that one falling short
  // of the rim (and flying on under it, into the lower volume) does.
  static constexpr float kDefaultTriggerReach = 1.0f;
  // The rim's mesh is this much thicker than its collider's tube.
  static constexpr float kRimLookThickness = 1.6f;

  static engine::Template Build(const nlohmann::json& data);
  // One trigger volume of a goal detector under `goal`, on the hoops' layer.
  static GoalTriggerPart& AddGoalVolume(engine::SceneObject& goal, const char* name,
                                        const glm::vec3& center, const glm::vec3& size);
};

}  // namespace content
