/*
 * Checks how bots are kept near the user by two means: holding the throws of a bot that is ahead,
 * and moving a bot that is behind on by a lane part once the user has been alone for too long. The
 * tests write lane part indexes directly, let time pass and read back the indexes, the alone timer
 * or the bots' ShouldThrow flags. Further tests cover the ballistic Drop function and the hold on
 * near misses at the last hoop, which builds on it. Most tests never start the level, so the bots
 * keep their balls and an index that changes was changed by rubber-banding.
 */
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "gameplay/GoalTrigger.h"
#include "gameplay/RaceFixture.h"
#include "race/BotPlayerController.h"
#include "race/BotRubberbanding.h"

namespace {

using race_testing::RaceFixture;

// The test level: bots on lanes 0 to 2, the user on lane 3, three lane parts per lane.
class BotRubberbandingTest : public RaceFixture {
 protected:
  static constexpr std::size_t kUser = 3;

  // The lanes by their lane index, kept before any shuffle can reorder the level's list.
  std::vector<std::shared_ptr<Lane>> StartRace(float aloneSeconds) {
    Fresh();
    Switches().Rubberbanding = true;
    nlohmann::json data;
    // Both ends of the range are the same, so the limit is exactly aloneSeconds. Tests that must
    // not see a bot moved pass 1000, far beyond the time they simulate.
    data["level"]["userAloneDuration"] = {aloneSeconds, aloneSeconds};
    Level& built = BuildLevel(data);
    level = built;
    return built.Lanes();
  }

  static BotPlayerController& Bot(const Lane& lane) {
    return *lane.Player()->GetComponent<BotPlayerController>();
  }
  static void SetIndexes(const std::vector<std::shared_ptr<Lane>>& lanes,
                         const std::vector<int>& indexes) {
    // Lanes beyond the end of indexes keep their value; indexes must not be longer than lanes,
    // since neither access is checked.
    for (std::size_t i = 0; i < indexes.size(); ++i)
      lanes[i]->SetCurrentPlayerLanePartIndex(indexes[i]);
  }
  static std::vector<int> Indexes(const std::vector<std::shared_ptr<Lane>>& lanes) {
    std::vector<int> indexes;
    for (const auto& lane : lanes)
      indexes.push_back(lane->CurrentPlayerLanePartIndex());
    return indexes;
  }
  // Needs StartRace to have run, because it reads the level stored there.
  BotRubberbanding& Rubberbanding() {
    return *level->Object().GetComponentInChildren<BotRubberbanding>();
  }

  engine::Ref<Level> level;
};

TEST_F(BotRubberbandingTest, ABotAheadHoldsItsThrowsUntilTheUserCatchesUp) {
  const auto lanes = StartRace(1000.0f);
  Manager().StartLevel();
  SetIndexes(lanes, {1, 0, 0, 0});
  int throwsAhead = 0;
  engine::ScopedConnection thrown =
      Thrower(*lanes[0]->Player()).OnThrow.Subscribe([&] { ++throwsAhead; });

  Simulate(3.0);
  EXPECT_EQ(throwsAhead, 0);
  EXPECT_FALSE(Bot(*lanes[0]).ShouldThrow());
  EXPECT_TRUE(Bot(*lanes[1]).ShouldThrow());

  // The user now shares lane part 1 with the bot of lane 0, which is therefore no longer ahead and
  // may throw again.
  lanes[kUser]->SetCurrentPlayerLanePartIndex(1);
  EXPECT_TRUE(RunUntil([&] { return throwsAhead > 0; }, 3.0));
}

TEST_F(BotRubberbandingTest, NothingIsHeldOrAdvancedWhileTheCohortIsOff) {
  const auto lanes = StartRace(0.1f);
  Switches().Rubberbanding = false;
  // The user is alone on part 1 with two bots behind, and 2 s is far past the 0.1 s limit, so with
  // the switch on a bot would be moved. The bot on part 2 would be held.
  SetIndexes(lanes, {2, 0, 0, 1});
  Simulate(2.0);
  EXPECT_TRUE(Bot(*lanes[0]).ShouldThrow());
  EXPECT_EQ(Indexes(lanes), (std::vector<int>{2, 0, 0, 1}));
}

TEST_F(BotRubberbandingTest, ABotOnTheUsersLanePartKeepsTheAloneTimerAtZero) {
  const auto lanes = StartRace(0.2f);
  // The bot of lane 1 is level with the user on part 2. That alone keeps the timer at zero,
  // although lanes 0 and 2 are behind and 3 s is well past the 0.2 s limit.
  SetIndexes(lanes, {0, 2, 0, 2});
  Simulate(3.0);
  EXPECT_EQ(Rubberbanding().UserAloneDuration(), 0.0f);
  EXPECT_EQ(Indexes(lanes), (std::vector<int>{0, 2, 0, 2}));
}

TEST_F(BotRubberbandingTest, WithEveryBotAheadTheTimerGrowsButNothingMoves) {
  const auto lanes = StartRace(0.2f);
  // Nobody shares part 0 with the user, so the timer runs, but there is no bot behind to move. It
  // therefore grows past the 0.2 s limit instead of starting again.
  SetIndexes(lanes, {2, 1, 2, 0});
  Simulate(2.0);
  EXPECT_GT(Rubberbanding().UserAloneDuration(), 1.5f);
  EXPECT_EQ(Indexes(lanes), (std::vector<int>{2, 1, 2, 0}));
}

TEST_F(BotRubberbandingTest, AfterTheLimitExactlyOneBotBehindIsMovedOnByOneLanePart) {
  const auto lanes = StartRace(1.0f);
  SetIndexes(lanes, {0, 0, 0, 2});
  const std::vector<int> before = Indexes(lanes);
  const double start = Now();
  ASSERT_TRUE(RunUntil([&] { return Indexes(lanes) != before; }, 3.0));
  EXPECT_GE(Now() - start, 1.0 - 1e-6);  // not before the user has been alone that long

  int moved = 0;
  // Which bot is chosen is left open: the steps of lanes 0 to 2 must each be 0 or 1 and add up to
  // 1, as in {0, 1, 0}.
  for (std::size_t i = 0; i < kUser; ++i) {
    const int step = lanes[i]->CurrentPlayerLanePartIndex() - before[i];
    EXPECT_TRUE(step == 0 || step == 1) << "lane " << i;
    moved += step;
  }
  EXPECT_EQ(moved, 1);
  EXPECT_EQ(lanes[kUser]->CurrentPlayerLanePartIndex(), 2);
}

TEST_F(BotRubberbandingTest, AFrozenOrInactiveBotIsNeverMovedOn) {
  struct Case {
    std::string name;
    bool freeze;  // else deactivate
  };
  const std::vector<Case> cases = {{"frozen", true}, {"inactive", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto lanes = StartRace(0.2f);
    SetIndexes(lanes, {0, 0, 0, 2});
    // Lanes 0 and 1 are ruled out, which leaves lane 2 as the one candidate. It needs two moves to
    // get from part 0 to part 2.
    for (std::size_t i : {0u, 1u}) {
      if (c.freeze) {
        Thrower(*lanes[i]->Player()).SetCanThrow(false);
      } else {
        lanes[i]->Player()->SetActive(false);
      }
    }
    // The one bot that may move is advanced until it reaches the user, and no further.
    EXPECT_TRUE(RunUntil([&] { return lanes[2]->CurrentPlayerLanePartIndex() == 2; }, 5.0));
    // The bot of lane 2 is now level with the user, so the user is no longer alone and this extra
    // second, five times the limit, must change nothing.
    Simulate(1.0);
    EXPECT_EQ(Indexes(lanes), (std::vector<int>{0, 0, 2, 2}));
  }
}

// The expected values follow g * dz^2 / (2 * (v * cos a)^2) - |dz| * tan a. For g 10, dz 20, v 10
// and 45 degrees that is 40 - 20 = 20; a dz of -5 gives the same as 5.
TEST(BotRubberbandingDropTest, DropOfAThrowAlongTheTrack) {
  struct Case {
    float gravity, dz, velocity, angle, drop;
  };
  // Negative: the ball is above its release height. The 45-degree cases at 8.6 m/s rise 1.88 m
  // over 4 m, 1.68 m over 5 m and 1.22 m over 6 m.
  const std::vector<Case> cases = {
      {9.81f, 0.0f, 8.6f, 45.0f, 0.0f},     {9.81f, 4.0f, 8.6f, 45.0f, -1.878f},
      {9.81f, 5.0f, 8.6f, 45.0f, -1.684f},  {9.81f, 6.0f, 8.6f, 45.0f, -1.225f},
      {9.81f, -5.0f, 8.6f, 45.0f, -1.684f}, {10.0f, 2.0f, 10.0f, 0.0f, 0.2f},
      {10.0f, 10.0f, 10.0f, 45.0f, -0.0f},  {10.0f, 20.0f, 10.0f, 45.0f, 20.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "dz " << c.dz << " angle " << c.angle);
    EXPECT_NEAR(BotRubberbanding::Drop(c.gravity, c.dz, c.velocity, c.angle), c.drop, 2e-3f);
  }
  // A ball thrown straight up never covers the distance, so the drop is infinite rather than a
  // huge finite number.
  EXPECT_TRUE(std::isinf(BotRubberbanding::Drop(9.81f, 3.0f, 8.6f, 90.0f)));
}

TEST_F(BotRubberbandingTest, OnItsLastLanePartABotHoldsThrowsThatWouldPassNearTheGoal) {
  struct Case {
    std::string name;
    float offset;  // how far above the ball's path at the target the release point is
    int levelNumber;
    bool betterAI;
    bool goalsFired;
    bool held;
  };
  // The cases bracket both limits: 1.2 m off the path is held and 1.4 m is not, level 10 is held
  // and level 11 is not. The last two each take away one other condition.
  const std::vector<Case> cases = {
      {"on the path", 0.0f, 1, true, false, true},
      {"just inside the margin above", 1.2f, 10, true, false, true},
      {"just inside the margin below", -1.2f, 1, true, false, true},
      {"outside the margin above", 1.4f, 1, true, false, false},
      {"outside the margin below", -1.4f, 1, true, false, false},
      {"level 11", 0.0f, 11, true, false, false},
      {"better AI off", 0.0f, 1, false, false, false},
      {"every goal of the last hoop fired", 0.0f, 1, true, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto lanes = StartRace(1000.0f);
    Switches().BetterAI = c.betterAI;
    LevelInfo::Of(level->Object())->SetLevel(c.levelNumber);
    // Part 2 is the last of three. The user stands there too, so the bot of lane 0 is not ahead
    // and a hold can't come from that rule.
    SetIndexes(lanes, {2, 0, 0, 2});

    const LanePart& last = *lanes[0]->LaneParts().at(2);
    const std::vector<GoalTrigger*> goals = last.Object().GetComponentsInChildren<GoalTrigger>();
    ASSERT_FALSE(goals.empty());
    for (GoalTrigger* goal : goals)
      goal->SetIsTriggered(c.goalsFired);

    // Hold the bot still where its ball origin is 5 m short of the target.
    engine::SceneObject& bot = *lanes[0]->Player();
    Body(bot).SetIsKinematic(true);
    const glm::vec3 target = goals.front()->GetTransform().Position() + glm::vec3(0, 0.65f, 0);
    const float gravity = glm::length(engine::PhysicsWorld::Of(GetScene()).Gravity());
    const float drop = BotRubberbanding::Drop(gravity, 5.0f, 8.6f, 45.0f);
    // Drop is negative for a rise, so adding it puts the release point below the target. With
    // gravity 9.81 it is -1.684, and an offset of 0 makes the ball pass exactly through the
    // target, while 1.2 makes it pass 1.2 m above.
    const glm::vec3 origin(target.x, target.y + drop + c.offset, target.z - 5.0f);
    const glm::vec3 fromRoot =
        Thrower(bot).BallOrigin()->Position() - bot.GetTransform().Position();
    // The position belongs to the bot's root, so the distance from root to ball origin is taken
    // off to bring the ball origin itself to the chosen point.
    bot.GetTransform().SetPosition(origin - fromRoot);

    Step();
    EXPECT_EQ(Bot(*lanes[0]).ShouldThrow(), !c.held);
    // The bot of lane 1 is on its first part and serves as the control: the hold must not spread
    // to it.
    EXPECT_TRUE(Bot(*lanes[1]).ShouldThrow());
  }
}

}  // namespace
