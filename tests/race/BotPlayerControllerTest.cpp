/*
 * Runs one bot through the first frames of a race with a fixed throw threshold and counts its
 * throws. Each case builds a new level, sets the threshold and the conditions that can hold a
 * throw back, and lets one frame pass before the start so that the bot has its ball. Cases that
 * expect no throw run on for two more seconds.
 */
#include <string>
#include <vector>

#include "gameplay/RaceFixture.h"
#include "race/BotPlayerController.h"

namespace {

using race_testing::RaceFixture;

class BotPlayerControllerTest : public RaceFixture {};

TEST_F(BotPlayerControllerTest, ABotHoldingABallThrowsWhenItsDrawPassesTheThreshold) {
  struct Case {
    std::string name;
    float chance;
    bool shouldThrow;
    bool frozen;
    bool throws;  // on the first frame of the race
  };
  const std::vector<Case> cases = {
      {"any draw above 0", 0.0f, true, false, true},
      {"no draw above 1", 1.0f, true, false, false},
      {"held by rubber-banding", 0.0f, false, false, false},
      {"frozen", 0.0f, true, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    Level& level = BuildLevel();
    engine::SceneObject& bot = *level.Lanes().at(0)->Player();
    auto& controller = *bot.GetComponent<BotPlayerController>();
    // The draw has to exceed this value, so despite the name 0 throws at once and 1 keeps the ball
    // in hand.
    controller.SetChanceToThrowEachFrame(c.chance);
    controller.SetShouldThrow(c.shouldThrow);
    Thrower(bot).SetCanThrow(!c.frozen);
    int throws = 0;
    engine::ScopedConnection thrown = Thrower(bot).OnThrow.Subscribe([&] { ++throws; });

    Step();  // the bot's first frame gives it a ball; not playing yet, so it stays in hand
    ASSERT_TRUE(Thrower(bot).HasBall());
    EXPECT_EQ(throws, 0);
    Manager().StartLevel();
    Step();
    EXPECT_EQ(throws, c.throws ? 1 : 0);
    if (!c.throws) {
      Simulate(2.0);
      EXPECT_EQ(throws, 0);
      EXPECT_TRUE(Thrower(bot).HasBall());
    }
  }
}

}  // namespace
