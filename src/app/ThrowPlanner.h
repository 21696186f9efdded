#pragma once
// Where a thrown ball would go, and when to let go so that it drops cleanly through a hoop: the
// simulated player's eye. Pure arithmetic on the ballistic paths of the player and the ball, so
// it can be checked without a scene.

#include <optional>

#include <glm/glm.hpp>

// Where a ball must come down to score, measured on the hoop: it comes down through the rim
// plane (at `centre`) within `halfWidth` of the middle across the track and between `nearZ` and
// `farZ` along it (offsets from the centre; a ball coming down just behind the middle drops in off
// the board), or it meets the board (at `boardZ`, where the ball's centre touches it) no higher
// than `boardHeight` above the rim and drops in from there. Without a board only the crossing
// counts.
struct GoalOpening {
  glm::vec3 centre{0.0f};
  float halfWidth = 0.26f;
  float nearZ = -0.05f;
  float farZ = 0.26f;
  std::optional<float> boardZ;
  float boardHeight = 0.25f;
};

// An upright target facing the thrower (the finish wheel): a ball scores where it meets the plane
// z = centre.z within halfWidth across and halfHeight up or down of the middle.
struct TargetFace {
  glm::vec3 centre{0.0f};
  float halfWidth = 0.5f;
  float halfHeight = 0.5f;
};

// The thrower as it moves now: the held ball's position and velocity (the ball rides with the
// player), and the lowest height the ball reaches before the player lands and bounces again.
struct ThrowerState {
  glm::vec3 ball{0.0f};
  glm::vec3 velocity{0.0f};
  float lowestBall = 0.0f;
};

class ThrowPlanner {
 public:
  ThrowPlanner() = delete;

  // How far from the middle of the scoring window the ball released at `release` with `launch`
  // comes down, in shares of the window's half size (below 1 scores). None when it never comes
  // down to the rim plane, or meets the board too high.
  static std::optional<float> Miss(const glm::vec3& release, const glm::vec3& launch, float gravity,
                                   const GoalOpening& goal);

  // The same for a target face: none when the ball never reaches its plane.
  static std::optional<float> Miss(const glm::vec3& release, const glm::vec3& launch, float gravity,
                                   const TargetFace& face);

  // Of the release times step, 2 step, ... up to horizon seconds from now (the thrower following
  // its own path until it falls to its lowest point), the one whose miss is smallest, when that
  // miss is below `clean`. Gravity is the vertical acceleration (negative for down).
  static std::optional<float> BestReleaseTime(const ThrowerState& thrower, const glm::vec3& launch,
                                              float gravity, const GoalOpening& goal, float horizon,
                                              float step, float clean);
  static std::optional<float> BestReleaseTime(const ThrowerState& thrower, const glm::vec3& launch,
                                              float gravity, const TargetFace& face, float horizon,
                                              float step, float clean);
};
