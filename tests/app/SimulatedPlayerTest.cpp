/*
 * Lets the simulated player loose on a test level and compares the throws it makes with the lane
 * parts its player passes, once at full skill and once at none.
 */
#include <gtest/gtest.h>

#include "app/SimulatedPlayer.h"
#include "gameplay/RaceFixture.h"

namespace {

using race_testing::RaceFixture;

// The test level played by the simulated player through the touch input, as a person would.
class SimulatedPlayerTest : public RaceFixture {
 protected:
  struct Outcome {
    int throws = 0;
    int partsPassed = 0;
  };

  Outcome Play(float skill, double seconds) {
    Fresh();
    AddTouchInput();

    Level& level = BuildLevel();
    engine::SceneObject& player = UserPlayer(level);
    Outcome outcome;
    // Subscribed before the level starts so that no throw is missed; the connection ends with this
    // call, as the counter is a local.
    engine::ScopedConnection thrown = Thrower(player).OnThrow.Subscribe([&] { ++outcome.throws; });
    Manager().StartLevel();
    Create("Simulated Player")
        .AddComponent<SimulatedPlayer>()
        .Configure({.skill = skill, .seed = 7});
    Simulate(seconds);
    outcome.partsPassed = UserLane(level).CurrentPlayerLanePartIndex();
    return outcome;
  }
};

// Equal counts mean that no throw was wasted.
TEST_F(SimulatedPlayerTest, APerfectPlayerScoresEveryThrowAndARandomOneMostlyMisses) {
  const Outcome perfect = Play(1.0f, 14.0);
  EXPECT_GE(perfect.partsPassed, 2);
  EXPECT_EQ(perfect.throws, perfect.partsPassed);

  const Outcome random = Play(0.0f, 12.0);
  EXPECT_GT(random.throws, random.partsPassed);
}

}  // namespace
