#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gameplay/Ball.h"
#include "gameplay/RaceFixture.h"
#include "race/AdaptiveHoopHelper.h"

namespace {

// The test level: bots on lanes 0 to 2, the user on lane 3; the hoops' default miss range 1 to 4.
class AdaptiveHoopHelperTest : public race_testing::RaceFixture {
 protected:
  Level& StartRace(bool progressive) {
    Fresh();
    Switches().ProgressiveDifficulty = progressive;
    Level& level = BuildLevel();
    Step();  // the players draw their first balls
    return level;
  }
  static std::vector<AdaptiveHoopHelper*> HelpersOn(const Lane& lane) {
    std::vector<AdaptiveHoopHelper*> helpers;
    for (const auto& lanePart : lane.LaneParts()) {
      for (AdaptiveHoopHelper* helper :
           lanePart->Object().GetComponentsInChildren<AdaptiveHoopHelper>()) {
        if (!helper->PendingDestroy()) helpers.push_back(helper);
      }
    }
    return helpers;
  }
};

TEST_F(AdaptiveHoopHelperTest, ItStaysOnlyOnTheUsersLaneAndOnlyInItsCohort) {
  for (const bool progressive : {false, true}) {
    SCOPED_TRACE(progressive ? "progressive difficulty" : "control");
    Level& level = StartRace(progressive);
    for (const auto& lane : level.Lanes()) {
      const bool user = lane.get() == &UserLane(level);
      const std::vector<AdaptiveHoopHelper*> helpers = HelpersOn(*lane);
      EXPECT_EQ(!helpers.empty(), progressive && user);
      for (const AdaptiveHoopHelper* helper : helpers) {
        EXPECT_EQ(helper->GetPlayerThrowBehaviour(), &Thrower(UserPlayer(level)));
      }
    }
  }
}

// The help follows the user's run of misses, from none at one miss to full at four, with half
// as much again on odd lane parts; a goal takes it back to the start.
TEST_F(AdaptiveHoopHelperTest, TheHelpGrowsWithARunOfMissesAndAGoalResetsIt) {
  struct Row {
    std::string event;  // what happened to the user's ball before the row is read
    int missCount;
    float even;  // the blend on lane part 0
    float odd;   // and on lane part 1
  };
  const std::vector<Row> rows = {
      {"no throw yet", 0, 0.0f, 0.5f}, {"miss", 1, 0.0f, 0.5f}, {"miss", 2, 1.0f / 3, 5.0f / 6},
      {"miss", 3, 2.0f / 3, 1.0f},     {"miss", 4, 1.0f, 1.0f}, {"miss", 5, 1.0f, 1.0f},
      {"goal", 0, 0.0f, 0.5f},         {"miss", 1, 0.0f, 0.5f}, {"miss", 2, 1.0f / 3, 5.0f / 6},
  };
  Level& level = StartRace(true);
  PlayerThrowBehaviour& thrower = Thrower(UserPlayer(level));
  const std::vector<AdaptiveHoopHelper*> helpers = HelpersOn(UserLane(level));
  ASSERT_FALSE(helpers.empty());
  const AdaptiveHoopHelper& helper = *helpers.front();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.event + " -> " + std::to_string(row.missCount));
    Ball* ball = thrower.HeldBall();
    ASSERT_NE(ball, nullptr);
    if (row.event == "miss") ball->OnMiss.Raise();
    if (row.event == "goal") ball->OnHit.Raise();
    ASSERT_EQ(thrower.MissCount(), row.missCount);
    UserLane(level).SetCurrentPlayerLanePartIndex(0);
    EXPECT_NEAR(helper.CurrentBlend(), row.even, 1e-5f);
    UserLane(level).SetCurrentPlayerLanePartIndex(1);
    EXPECT_NEAR(helper.CurrentBlend(), row.odd, 1e-5f);
  }
}

TEST_F(AdaptiveHoopHelperTest, ARangeOfOneMissCountIsNoHelpBelowItAndFullFromIt) {
  const RangeInt range(3, 3);
  EXPECT_EQ(AdaptiveHoopHelper::Blend(2, range, 0), 0.0f);
  EXPECT_EQ(AdaptiveHoopHelper::Blend(3, range, 0), 1.0f);
  EXPECT_EQ(AdaptiveHoopHelper::Blend(2, range, 3), 0.5f);
}

}  // namespace
