#pragma once
// The shot assistance a hoop carries, each piece acting only in its cohort: the hoop attractor
// and the adaptive help on the rim and the board, both aiming at a point under the middle of the
// ring; the perfect pull, a volume over the ring that draws clean balls to its middle; and the
// perfect-shot volume inside the ring, reaching below the goal detector's lower volume so that a
// clean ball is still in it when the goal is credited.
//
// Fields of the hoop's "assistance" section (all optional): target (the point the helpers aim
// at, from the ring's centre), percent, missCountMin, missCountMax, perfectForce.

#include <initializer_list>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "feedback/RangeInt.h"
#include "race/HoopHelper.h"
#include "race/PerfectHelper.h"

namespace engine {
class SceneObject;
}
class GoalTrigger;

namespace content {

class HoopAssistancePrefab {
 public:
  HoopAssistancePrefab() = delete;

  struct Settings {
    // A little above the middle and towards the board: a ball slowed on the front of the rim
    // has to be lifted over it, and one off the board dropped in.
    glm::vec3 target{0.0f, 0.15f, 0.1f};
    float percent = HoopHelper::kDefaultPercent;
    RangeInt missCountRange{1, 4};
    float perfectForce = PerfectHelper::kDefaultForce;
  };
  // The hoop's sizes the volumes are fitted to, in the model's space.
  struct Shape {
    float rimRadius = 0.42f;
    // How far from the middle a ball's centre may pass the ring without touching it.
    float clearHalfWidth = 0.26f;
    // The bottom of the goal detector's lower volume.
    float goalBottom = -0.35f;
    // The board's face, where the inside of the hoop ends behind the ring.
    float back = 0.66f;
  };

  // From the hoop's description; a bad field is logged and reads as its default.
  static Settings Read(const nlohmann::json& hoop);
  // Adds the helpers to the colliders and the volumes under the model, and binds the perfect-shot
  // volume to the goal detector.
  static void AddTo(engine::SceneObject& model,
                    std::initializer_list<engine::SceneObject*> colliders, GoalTrigger& goal,
                    const Shape& shape, const Settings& settings);
};

}  // namespace content
