#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "gameplay/GoalTrigger.h"
#include "gameplay/LevelPart.h"
#include "gameplay/RaceFixture.h"

namespace {

using race_testing::RaceFixture;
using ::testing::ElementsAre;

class GoalTest : public RaceFixture {};

TEST_F(GoalTest, AGoalHitsTheBallThenRaisesTheDetectorsEventThenPassesTheLanePart) {
  Level& level = BuildLevel();
  Manager().StartLevel();
  Lane& lane = UserLane(level);
  engine::SceneObject& player = UserPlayer(level);
  LanePart& first = *lane.LaneParts().at(0);
  HoopBase& hoop = HoopOf(first);
  ASSERT_EQ(hoop.GoalTriggers().size(), 1u);
  GoalTrigger& detector = *hoop.GoalTriggers()[0];

  ASSERT_TRUE(WaitForMomentOfBounce(player, 1.0));  // the top of the bounce scores
  Ball& ball = *Thrower(player).HeldBall();
  ball.OnHit.SubscribeForever(Rec().Callback("ball hit"));
  // Bound as scene data binds it: ahead of the hoop's own count, which passes the lane part.
  detector.OnBallTrigger.Bind([&](Ball& scored) {
    Rec().Add(&scored == &ball ? "detector: this ball" : "detector: another ball");
  });
  hoop.OnLevelPartPassed.SubscribeForever([&] {
    // The level's own listeners came first: the lane has moved on already.
    Rec().Add("passed, lane at " + std::to_string(lane.CurrentPlayerLanePartIndex()));
  });
  Thrower(player).Throw();
  Simulate(2.0);

  EXPECT_THAT(Rec().Entries(), ElementsAre("ball hit", "detector: this ball", "passed, lane at 1"));
  EXPECT_TRUE(detector.IsTriggered());
  EXPECT_TRUE(hoop.IsTriggered());
  EXPECT_FLOAT_EQ(Manager().Progress(), 1.0f / 3.0f);
}

TEST_F(GoalTest, APassedHoopMovesItsLaneToTheNextPartAndTheUsersProgressByOneShare) {
  struct Case {
    std::string name;
    bool userLane;
    std::vector<int> passed;  // lane parts whose hoops are passed, in order
    int index;                // the lane's index afterwards
    float progress;
  };
  const std::vector<Case> cases = {
      {"user, first part", true, {0}, 1, 0.25f},
      {"user, third part", true, {2}, 3, 0.25f},
      {"user, every part", true, {0, 1, 2, 3}, 4, 1.0f},
      {"user, the same hoop twice", true, {1, 1}, 2, 0.25f},
      {"bot, second part", false, {1}, 2, 0.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    Level& level = BuildLevel({{"level", {{"parts", 4}}}});
    Manager().StartLevel();
    ASSERT_EQ(level.LevelParts().size(), 4u);
    Lane& lane = c.userLane ? UserLane(level) : *level.Lanes().at(0);
    ASSERT_EQ(lane.IsUserLane(), c.userLane);
    for (const int k : c.passed)
      HoopOf(*lane.LaneParts().at(static_cast<std::size_t>(k))).ManualTrigger();
    EXPECT_EQ(lane.CurrentPlayerLanePartIndex(), c.index);
    EXPECT_FLOAT_EQ(Manager().Progress(), c.progress);
    // The other lanes stay where they were.
    for (const auto& other : level.Lanes()) {
      if (other.get() != &lane) {
        EXPECT_EQ(other->CurrentPlayerLanePartIndex(), 0);
      }
    }
  }
}

}  // namespace
