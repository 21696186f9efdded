/*
 * Throws the user's ball in a level on real physics and checks when its hit, miss and removal
 * come, then checks the states in which a throw is refused. ThrowAt() builds and starts the level,
 * waits for a chosen moment of the bounce, subscribes to the held ball, throws it and runs frames
 * until it is gone. The refusal test instead puts the race or the player into one state per case
 * and compares the hand and the throw count around a single attempt. Each case begins with
 * Fresh(), so no level state carries over.
 */
#include <optional>
#include <string>
#include <vector>

#include "gameplay/RaceFixture.h"

namespace {

using race_testing::RaceFixture;

class ThrowTest : public RaceFixture {
 protected:
  // When each report of one thrown ball came, in game seconds after the throw.
  struct Flight {
    // An empty value means that the report did not come while the ball was watched.
    std::optional<double> hit;
    std::optional<double> miss;
    std::optional<double> gone;
  };

  // The ball has to be fetched and subscribed to before the throw, while it is still in the hand.
  // With no ball the failure is recorded and an empty Flight returned.
  Flight ThrowAt(double secondsAfterBounce) {
    Level& level = BuildLevel();
    Manager().StartLevel();
    engine::SceneObject& player = UserPlayer(level);
    EXPECT_TRUE(WaitForMomentOfBounce(player, secondsAfterBounce));
    Ball* ball = Thrower(player).HeldBall();
    if (!ball) {
      ADD_FAILURE() << "no ball in hand";
      return {};
    }
    Flight flight;
    // No frame runs between this reading and Throw(), so the times count from the throw itself.
    const double thrown = Now();
    ball->OnHit.SubscribeForever([&] { flight.hit = Now() - thrown; });
    ball->OnMiss.SubscribeForever([&] { flight.miss = Now() - thrown; });
    // The reference turns false once the ball is destroyed, which the raw pointer could not show.
    // The wait of 8 s leaves a second beyond the expected seven.
    const engine::Ref<Ball> ref(ball);
    Thrower(player).Throw();
    RunUntil([&] { return !ref; }, 8.0);
    if (!ref) flight.gone = Now() - thrown;
    return flight;
  }
};

TEST_F(ThrowTest, AWellTimedThrowScoresAndABadlyTimedOneMisses) {
  struct Case {
    std::string name;
    double secondsAfterBounce;  // the bounce lasts about 2 s; its top is at about 1 s
    bool scores;
  };
  const std::vector<Case> cases = {
      {"at the top of the bounce", 1.0, true},
      {"just after the top", 1.15, true},
      {"rising fast after the bounce", 0.2, false},
      {"falling back onto the trampoline", 1.8, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    const Flight flight = ThrowAt(c.secondsAfterBounce);
    constexpr double frame = 1.0 / 60.0;
    if (c.scores) {
      ASSERT_TRUE(flight.hit.has_value());
      EXPECT_LT(*flight.hit, 2.0);
      EXPECT_FALSE(flight.miss.has_value());
    } else {
      EXPECT_FALSE(flight.hit.has_value());
      ASSERT_TRUE(flight.miss.has_value());
      // The miss is due 2 s after the throw, give or take a frame, and a scoring ball must report
      // its hit before that moment.
      EXPECT_NEAR(*flight.miss, 2.0, frame);
    }
    // Thrown balls go seven seconds after the throw, scored or not.
    ASSERT_TRUE(flight.gone.has_value());
    // The small allowance below covers rounding of summed frame times; above, two frames allow
    // removal up to about 7.033 s.
    EXPECT_GE(*flight.gone, 7.0 - 1e-6);
    EXPECT_LE(*flight.gone, 7.0 + 2 * frame);
  }
}

TEST_F(ThrowTest, AThrowIsRefusedOutsidePlayingWithAnEmptyHandOrWhenThePlayerMayNotThrow) {
  struct Case {
    std::string name;
    // Runs once the player already holds a ball, so the prepared state is the only reason left to
    // refuse the throw.
    std::function<void(PlayerThrowBehaviour&)> prepare;
  };
  const std::vector<Case> cases = {
      {"on the start screen", [](PlayerThrowBehaviour&) {}},
      {"paused",
       [](PlayerThrowBehaviour&) {
         Manager().StartLevel();
         Manager().PauseLevel();
       }},
      {"won",
       [](PlayerThrowBehaviour&) {
         Manager().StartLevel();
         Manager().WinLevel();
       }},
      {"lost",
       [](PlayerThrowBehaviour&) {
         Manager().StartLevel();
         Manager().LoseLevel();
       }},
      {"frozen",
       [](PlayerThrowBehaviour& thrower) {
         Manager().StartLevel();
         thrower.SetCanThrow(false);
       }},
      {"hand just emptied",
       [](PlayerThrowBehaviour& thrower) {
         Manager().StartLevel();
         // This throw succeeds but is not counted, because the counter subscribes only after the
         // preparation.
         thrower.Throw();
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    Level& level = BuildLevel();
    Step();  // the players' first frame: each draws a ball
    PlayerThrowBehaviour& thrower = Thrower(UserPlayer(level));
    ASSERT_TRUE(thrower.HasBall());
    c.prepare(thrower);
    // Read after the preparation, so it can be null; the refused throw must leave the hand just as
    // it was here.
    const Ball* held = thrower.HeldBall();
    int throws = 0;
    engine::ScopedConnection counted = thrower.OnThrow.Subscribe([&] { ++throws; });
    thrower.Throw();
    EXPECT_EQ(throws, 0);
    EXPECT_EQ(thrower.HeldBall(), held);
    if (held) {
      EXPECT_FALSE(held->IsThrown());
    }
  }
}

}  // namespace
