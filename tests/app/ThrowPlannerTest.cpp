#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/ThrowPlanner.h"

namespace {

constexpr float kGravity = -9.81f;
// The game's fixed throw: 8.6 m/s at 45 degrees down the track.
const glm::vec3 kLaunch(0.0f, 6.0811f, 6.0811f);

// A hoop as the test level builds it: the board's face 0.44 m behind the middle of the rim
// for the ball's centre.
GoalOpening HoopAt(const glm::vec3& centre) {
  GoalOpening goal;
  goal.centre = centre;
  goal.halfWidth = 0.26f;
  goal.nearZ = -0.05f;
  goal.farZ = 0.44f;
  goal.boardZ = 0.44f;
  return goal;
}

TEST(ThrowPlannerTest, MissPlacesWhereTheBallComesDownAgainstTheScoringWindow) {
  // Hoops 5.55 m down the track at heights above the release point; what the game's physics
  // does with each (measured on the test level): scores from 1.23 m to 1.49 m, misses outside.
  struct Case {
    std::string name;
    glm::vec3 hoop;
    bool scores;
  };
  const std::vector<Case> cases = {
      {"drops in just past the middle", {0.0f, 1.44f, 5.55f}, true},
      {"drops in off the board", {0.0f, 1.27f, 5.55f}, true},
      {"comes down onto the front of the rim", {0.0f, 1.59f, 5.55f}, false},
      {"flies over the rim into the board high up", {0.0f, 0.9f, 5.55f}, false},
      {"never reaches that high", {0.0f, 4.5f, 5.55f}, false},
      {"beside the lane", {0.5f, 1.37f, 5.55f}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<float> miss =
        ThrowPlanner::Miss({0, 0, 0}, kLaunch, kGravity, HoopAt(c.hoop));
    EXPECT_EQ(miss.has_value() && *miss < 1.0f, c.scores) << (miss ? *miss : -1.0f);
  }
}

TEST(ThrowPlannerTest, AFaceIsStruckWhereTheBallMeetsItsPlane) {
  // From the origin, the throw meets a plane 6.0811 m down the track after 1 s, 1.176 m up.
  struct Case {
    std::string name;
    glm::vec3 centre;
    std::optional<float> miss;
  };
  const std::vector<Case> cases = {
      {"the middle", {0.0f, 1.176f, 6.0811f}, 0.0f},
      {"half a face too low", {0.0f, 1.676f, 6.0811f}, 0.5f},
      {"beside it", {0.75f, 1.176f, 6.0811f}, 1.5f},
      {"behind the thrower", {0.0f, 1.176f, -1.0f}, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TargetFace face;
    face.centre = c.centre;
    face.halfWidth = 0.5f;
    face.halfHeight = 1.0f;
    const std::optional<float> miss = ThrowPlanner::Miss({0, 0, 0}, kLaunch, kGravity, face);
    ASSERT_EQ(miss.has_value(), c.miss.has_value());
    if (miss) {
      EXPECT_NEAR(*miss, *c.miss, 1e-3f);
    }
  }
}

TEST(ThrowPlannerTest, TheBestReleaseIsWhereTheRisingThrowerReachesTheRightHeight) {
  // A thrower rising at 5 m/s is 1.274 m above its start after 0.5 s; the window's middle is
  // about 1.35 m below the hoop.
  ThrowerState thrower;
  thrower.velocity = {0.0f, 5.0f, 0.0f};
  thrower.lowestBall = -0.5f;
  const float lift = 5.0f * 0.5f + 0.5f * kGravity * 0.25f;
  const float step = 1.0f / 60.0f;
  GoalOpening goal = HoopAt({0.0f, lift + 1.35f, 5.55f});
  const float middle = *ThrowPlanner::Miss({0, 0, 0}, kLaunch, kGravity, HoopAt({0, 1.35f, 5.55f}));
  ASSERT_LT(middle, 0.2f);

  const std::optional<float> best =
      ThrowPlanner::BestReleaseTime(thrower, kLaunch, kGravity, goal, 1.5f, step, 0.75f);
  ASSERT_TRUE(best.has_value());
  EXPECT_NEAR(*best, 0.5f, 3.0f * step);

  // Not within the horizon, or the thrower lands first: no moment to plan for.
  EXPECT_FALSE(ThrowPlanner::BestReleaseTime(thrower, kLaunch, kGravity, goal, 0.2f, step, 0.75f));
  thrower.lowestBall = 2.9f;
  thrower.ball.y = 3.0f;
  thrower.velocity.y = -1.0f;
  EXPECT_FALSE(ThrowPlanner::BestReleaseTime(thrower, kLaunch, kGravity, goal, 1.5f, step, 0.75f));
}

}  // namespace
