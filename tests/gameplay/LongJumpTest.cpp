/*
 * Passes a hoop at different moments of a bounce and checks that the user's player lands on the
 * second trampoline of its lane. Each case builds a fresh level, throws the ball away, triggers
 * the first hoop by hand and runs until the next bounce marks the landing.
 */
#include <optional>
#include <string>
#include <vector>

#include "gameplay/RaceFixture.h"

namespace {

using race_testing::RaceFixture;

class LongJumpTest : public RaceFixture {};

TEST_F(LongJumpTest, APassedHoopLaunchesThePlayerOntoTheNextTrampolineOfItsLane) {
  struct Case {
    std::string name;
    double secondsAfterBounce;  // when the hoop is passed
  };
  const std::vector<Case> cases = {
      {"just after a bounce", 0.1},
      {"at the top of the bounce", 1.0},
      {"falling towards the trampoline", 1.7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    Level& level = BuildLevel();
    Manager().StartLevel();
    Lane& lane = UserLane(level);
    engine::SceneObject& player = UserPlayer(level);
    PlayerJumpBehaviour& jumper = Jumper(player);
    ASSERT_TRUE(WaitForMomentOfBounce(player, c.secondsAfterBounce));

    int longJumps = 0;
    std::optional<glm::vec3> landedAt;
    engine::ScopedConnection launched = jumper.OnLongJump.Subscribe([&] { ++longJumps; });
    engine::ScopedConnection bounced = jumper.OnJump.Subscribe([&] {
      // Later bounces must not overwrite the first landing.
      if (!landedAt) landedAt = player.GetTransform().Position();
    });
    // Emptying the hand first gives the HasBall check below its meaning: the ball found there must
    // be a new one.
    Thrower(player).Throw();
    ASSERT_FALSE(Thrower(player).HasBall());
    HoopOf(*lane.LaneParts().at(0)).ManualTrigger();
    EXPECT_EQ(longJumps, 1);                 // at once outside the polish cohort
    EXPECT_TRUE(Thrower(player).HasBall());  // a new ball for the jump

    ASSERT_TRUE(RunUntil([&] { return landedAt.has_value(); }, 5.0));
    // Part 0 held the triggered hoop, so the landing belongs on part 1.
    const glm::vec3 target = lane.LaneParts().at(1)->ThrowOrigin()->Position();
    EXPECT_NEAR(landedAt->x, target.x, 0.3f);
    EXPECT_NEAR(landedAt->z, target.z, 0.3f);
    EXPECT_NEAR(landedAt->y, target.y, 1.0f);  // in the trampoline's volume
    EXPECT_EQ(lane.CurrentPlayerLanePartIndex(), 1);
  }
}

}  // namespace
