#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "feedback/EffectsManager.h"
#include "gameplay/BallEffects.h"
#include "gameplay/RaceFixture.h"
#include "gameplay/ScoreManager.h"
#include "platform/log/Log.h"

namespace {

using UserBallTest = race_testing::RaceFixture;

// Only the user's goals count: the level's user and bots throw balls of one section, and a goal
// by a bot's ball must leave the score and the pop-ups alone.
TEST_F(UserBallTest, OnlyTheUsersBallScoresAGoal) {
  struct Case {
    std::string name;
    bool user;
    int expectedScore;
  };
  const std::vector<Case> cases = {
      {"the user's ball", true, BallEffects::kDefaultScorePerHit},
      {"a bot's ball", false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    auto& feedback = Create("Feedback");
    auto& score = feedback.AddComponent<ScoreManager>();
    feedback.AddComponent<EffectsManager>();
    Level& level = BuildLevel();
    Manager().StartLevel();
    const std::size_t userLane = static_cast<std::size_t>(level.UserPlayerIndex());
    const std::size_t lane = c.user ? userLane : (userLane + 1) % level.Lanes().size();
    engine::SceneObject& player = *level.Lanes().at(lane)->Player();
    ASSERT_TRUE(RunUntil([&] { return Thrower(player).HasBall(); }, 5.0));
    Ball& ball = *Thrower(player).HeldBall();
    EXPECT_EQ(ball.GetComponent<BallEffects>() != nullptr, c.user);

    ball.Throw({0.0f, 3.0f, 3.0f});
    engine::ScopedLogCapture log;
    ball.Hit();
    EXPECT_EQ(score.Score(), c.expectedScore);
    EXPECT_EQ(log.Contains("\"+30\""), c.user);
  }
}

}  // namespace
