#pragma once
// How a person throws the bonus ball at the tubes: at the mouth of the tube that ends over the
// biggest number, timed as at a hoop (a mouth opens upward, as a ring does); when that one
// cannot be reached from where the player flies now, at the next best.

#include <optional>
#include <vector>

#include "app/ThrowPlanner.h"

class TubesFinish;
namespace engine {
class SceneObject;
}

class TubeAim {
 public:
  TubeAim() = delete;

  // The active mouths of the finish's tubes as openings, the one over the biggest number first.
  static std::vector<GoalOpening> Mouths(const TubesFinish& finish);

  // When to let go of the held ball (`state` is filled in with how the player flies); none while
  // no mouth can be reached cleanly.
  static std::optional<float> ReleaseTime(const TubesFinish& finish,
                                          const engine::SceneObject& player, ThrowerState& state,
                                          float horizon, float clean);
};
