/*
 * Plays the end of a level in which the winning user drops a ball into one of several tubes, and
 * checks what follows. A ball entering a mouth is carried along the tube's spline, let go at its
 * end and caught by a cup, which multiplies the score; the podium and the won level come after
 * that. The level tests build a whole level, trigger the last hoop of a lane by hand and step the
 * scene, because the tubes set stays inactive until that trigger. The remaining tests work without
 * a built level and check payment, the choice of pattern and the shuffle.
 */
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "content/BallPrefab.h"
#include "core/LevelInfo.h"
#include "feedback/HapticManager.h"
#include "gameplay/Ball.h"
#include "gameplay/PlayerStateBehaviour.h"
#include "gameplay/RaceFixture.h"
#include "gameplay/ScoreManager.h"
#include "platform/haptics/Haptics.h"
#include "platform/log/Log.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Random.h"
#include "platform/spline/Spline.h"
#include "platform/spline/TubeGenerator.h"
#include "race/Finish.h"
#include "race/TubeCup.h"
#include "race/TubeCups.h"
#include "race/TubeGoalTrigger.h"
#include "race/TubeTrigger.h"
#include "race/TubesFinish.h"

namespace {

using nlohmann::json;
using race_testing::RaceFixture;

class TubesFinishTest : public RaceFixture {
 protected:
  TubesFinishTest() { AddScore(); }

  // The constructor runs once per test, so a test that calls Fresh() must call this again before
  // it uses Score().
  void AddScore() {
    AddFeedback(true);
    Create("Score").AddComponent<ScoreManager>();
  }
  static ScoreManager& Score() { return *ScoreManager::Instance(); }
  int Played(HapticTypes type) { return engine::Haptics::Of(GetScene()).PlayCount(type); }

  // The test level with its finish, made for `levelNumber`, in or out of the tubes cohort.
  Level& BuildTubesLevel(int levelNumber, bool tubes = true) {
    // The switches and the level number have to be in place before the level is built and stepped,
    // as they decide which finish stays. By the time this returns, one of the two has removed
    // itself.
    Switches().TubesFinish = tubes;
    Switches().Polish = true;
    Manager().SetLevel(levelNumber);
    Level& level = BuildLevel({{"finish", json::object()}});
    Manager().StartLevel();
    Step();
    return level;
  }
  // Null once the tubes finish has removed itself, which is how the tests tell the cohorts apart.
  static TubesFinish* TubesOf(Level& level) {
    return level.Object().GetComponentInChildren<TubesFinish>();
  }
  static HoopBase& FinishHoop(Level& level, std::size_t lane) {
    return HoopOf(*level.Lanes().at(lane)->LaneParts().back());
  }
  static std::size_t UserIndex(Level& level) {
    return static_cast<std::size_t>(level.UserPlayerIndex());
  }
  // The search does not pass true to take in inactive objects, so the tests call this after the
  // winning trigger and a step, when the set is showing.
  static std::vector<TubeTrigger*> Mouths(TubesFinish& finish) {
    return finish.tubesFinish->GetComponentsInChildren<TubeTrigger>();
  }
  // A game ball let go just over a mouth, falling into it.
  Ball& BallDroppedInto(const TubeTrigger& mouth) {
    static const engine::Template ball =
        content::BallPrefab::Build(content::BallPrefab::BotBall(json::object()));
    auto& object = GetScene().Instantiate(ball);
    object.GetTransform().SetPosition(mouth.GetTransform().Position() + glm::vec3(0, 0.6f, 0));
    // Kinematic during the step, the ball hangs in place while its components start. Throw then
    // releases it with a small downward speed, and gravity does the rest.
    object.GetComponent<engine::Rigidbody>()->SetIsKinematic(true);
    Step();
    Ball& thrown = *object.GetComponent<Ball>();
    thrown.Throw({0.0f, -1.0f, 0.0f});
    return thrown;
  }
  // The cup nearest under the end of the mouth's tube.
  static TubeCup& CupUnder(TubesFinish& finish, const TubeTrigger& mouth) {
    // Distance is measured in the ground plane, since the ball falls straight down from the end of
    // the tube. A cup 0.3 m aside and 2 m below therefore counts as 0.3 m away. On a tie the
    // earlier cup is kept, and the set must hold at least one cup.
    const glm::vec3 end = mouth.GetSpline()->Position(mouth.endPercent);
    TubeCup* nearest = nullptr;
    for (TubeCup* cup : finish.tubesFinish->GetComponentsInChildren<TubeCup>()) {
      const glm::vec3 at = cup->GetTransform().Position();
      if (!nearest || glm::length(glm::vec2(at.x - end.x, at.z - end.z)) <
                          glm::length(glm::vec2(nearest->GetTransform().Position().x - end.x,
                                                nearest->GetTransform().Position().z - end.z)))
        nearest = cup;
    }
    return *nearest;
  }
};

// Follows one ball through all stages in order: long jump, mouth, tube, cup, podium, result. The
// times taken on the way let each delay be checked from the event that starts it.
TEST_F(TubesFinishTest,
       TheFirstBallIsCarriedThroughItsTubeIntoTheCupBelowWhichPaysThenTheLevelIsWon) {
  Level& level = BuildTubesLevel(3);
  TubesFinish* tubes = TubesOf(level);
  ASSERT_NE(tubes, nullptr);
  EXPECT_EQ(level.Object().GetComponentInChildren<Finish>(), nullptr);  // it gave way
  engine::SceneObject* podium = tubes->podium.Get();
  engine::SceneObject* set = tubes->tubesFinish.Get();
  ASSERT_TRUE(podium && set && tubes->virtualCamera.Get());
  EXPECT_FALSE(podium->ActiveSelf());
  EXPECT_FALSE(set->ActiveSelf());

  engine::SceneObject& user = UserPlayer(level);
  int wins = 0;
  // The scoped connection keeps the handler subscribed until the test ends, so a second win raised
  // at any later stage would be counted too.
  engine::ScopedConnection won =
      user.GetComponent<PlayerStateBehaviour>()->OnWin.Subscribe([&] { ++wins; });
  FinishHoop(level, UserIndex(level)).ManualTrigger();
  Step();
  EXPECT_TRUE(set->ActiveSelf());
  EXPECT_FALSE(podium->ActiveSelf());
  EXPECT_TRUE(tubes->IsShooting());
  EXPECT_TRUE(Jumper(user).IsMakingLongJump());
  // The user cannot be expected to throw before the long jump to the tubes has ended.
  ASSERT_TRUE(RunUntil([&] { return !Jumper(user).IsMakingLongJump(); }, 5.0));
  EXPECT_TRUE(Thrower(user).CanThrow());

  const std::vector<TubeTrigger*> mouths = Mouths(*tubes);
  ASSERT_GE(mouths.size(), 2u);
  TubeTrigger& mouth = *mouths[0];
  TubeCup& cup = CupUnder(*tubes, mouth);
  // A score other than zero is needed for the multiplication to show. The multiplier is read now,
  // before the ball can reach the cup.
  Score().SetScore(120);
  const int multiplier = cup.Multiplier();

  Ball& first = BallDroppedInto(mouth);
  ASSERT_TRUE(RunUntil([&] { return tubes->IsTubeTriggered(); }, 1.0));
  const double entered = Now();
  EXPECT_TRUE(first.Rigidbody()->IsKinematic());
  Step();
  EXPECT_FALSE(tubes->IsShooting());
  EXPECT_FALSE(Thrower(user).CanThrow());

  // A second ball into another mouth passes it untouched.
  Ball& second = BallDroppedInto(*mouths[1]);
  // Long enough for both results to show: the first ball is hidden in its tube, while the second
  // is still simulated freely because the tubes take one ball.
  Simulate(0.4);
  EXPECT_FALSE(first.Object().ActiveSelf());  // inside the tube
  EXPECT_FALSE(second.Rigidbody()->IsKinematic());
  EXPECT_TRUE(second.Object().ActiveSelf());

  // The swelling runs from the mouth towards the end.
  engine::TubeGenerator& tube = *mouth.GetTubeGenerator();
  ASSERT_FALSE(tube.SizeKeys().empty());
  // The first size key marks where the swelling starts along the tube, so a larger value 0.3 s
  // later means that it has moved on.
  const float before = tube.SizeKeys().front().start;
  Simulate(0.3);
  EXPECT_GT(tube.SizeKeys().front().start, before);

  ASSERT_TRUE(RunUntil([&] { return first.Object().ActiveSelf(); }, 2.0));
  // Counted from the entry, so the steps simulated in between are part of the time. The ball comes
  // out after kDeliveryShare of the move's duration.
  EXPECT_NEAR(Now() - entered, mouth.moveDuration * TubeTrigger::kDeliveryShare, 0.05);
  EXPECT_FALSE(first.Rigidbody()->IsKinematic());
  EXPECT_LT(
      glm::length(first.GetTransform().Position() - mouth.GetSpline()->Position(mouth.endPercent)),
      0.2f);

  // From here the ball falls by physics alone, so the wait has a generous limit instead of an
  // expected time.
  ASSERT_TRUE(RunUntil([&] { return tubes->IsCupTriggered(); }, 3.0));
  EXPECT_EQ(Score().Score(), 120 * multiplier);
  EXPECT_EQ(Played(HapticTypes::HeavyImpact), 1);
  const double paid = Now();
  ASSERT_TRUE(RunUntil([&] { return podium->ActiveSelf(); }, 3.0));
  // The podium's delay runs from the payment, not from the ball's entry into the tube.
  EXPECT_NEAR(Now() - paid, TubesFinish::kPodiumDelay, 0.1);
  EXPECT_FALSE(set->ActiveSelf());
  EXPECT_TRUE(tubes->virtualCamera->ActiveSelf());
  EXPECT_EQ(wins, 1);
  ASSERT_TRUE(RunUntil([] { return !Manager().IsPlaying(); }, 1.0));
  EXPECT_TRUE(Manager().IsWon());
  EXPECT_EQ(Score().Score(), 120 * multiplier);  // the second ball paid nothing
}

TEST_F(TubesFinishTest, EveryTubeOfEveryLayoutDropsItsBallIntoTheCupUnderItsEnd) {
  // Levels 3, 4 and 5 show the three layouts of the default set.
  for (const int levelNumber : {3, 4, 5}) {
    // The number of tubes is known only once the level is built, so the loop has no bound of its
    // own. With two tubes, k = 0 and 1 are played and k = 2 builds the level once more just to
    // leave the loop.
    for (std::size_t k = 0;; ++k) {
      SCOPED_TRACE(testing::Message() << "level " << levelNumber << ", tube " << k + 1);
      Fresh();
      AddScore();
      Level& level = BuildTubesLevel(levelNumber);
      TubesFinish& tubes = *TubesOf(level);
      FinishHoop(level, UserIndex(level)).ManualTrigger();
      Step();
      const std::vector<TubeTrigger*> mouths = Mouths(tubes);
      if (k >= mouths.size()) break;
      // Chosen from the geometry before the drop, so the check below compares the cup that was hit
      // with a prediction.
      TubeCup& cup = CupUnder(tubes, *mouths[k]);
      BallDroppedInto(*mouths[k]);
      ASSERT_TRUE(RunUntil([&] { return tubes.IsCupTriggered(); }, 4.0));
      EXPECT_TRUE(cup.GoalTrigger()->IsTriggered());
    }
  }
}

TEST_F(TubesFinishTest, ACarriedBallThatFallsIntoNoCupStillEndsTheLevel) {
  Level& level = BuildTubesLevel(4);
  TubesFinish* tubes = TubesOf(level);
  ASSERT_NE(tubes, nullptr);
  FinishHoop(level, UserIndex(level)).ManualTrigger();
  Step();
  TubeTrigger& mouth = *Mouths(*tubes).at(0);
  // Its end moved far off the cups: the ball drops onto the bare floor.
  engine::Spline& spline = *mouth.GetSpline();
  // The points are edited in a copy, and the spline changes when SetPoints hands them back.
  std::vector<glm::vec3> points = spline.Points();
  points.back() += glm::vec3(30.0f, 0.0f, 0.0f);
  spline.SetPoints(points);
  Score().SetScore(50);
  BallDroppedInto(mouth);
  ASSERT_TRUE(RunUntil([&] { return tubes->IsTubeTriggered(); }, 1.0));
  // With no cup hit, the finish stops waiting after cupWaitLimit and the podium delay follows. The
  // extra second leaves room for the level-complete delay.
  ASSERT_TRUE(RunUntil([] { return !Manager().IsPlaying(); },
                       tubes->cupWaitLimit + TubesFinish::kPodiumDelay + 1.0));
  EXPECT_TRUE(Manager().IsWon());
  EXPECT_EQ(Score().Score(), 50);
}

// The two reasons for the plain finish are kept apart: levels 1 and 2 are won by the user, while
// levels 3 and 7 are high enough for tubes but won by a bot.
TEST_F(TubesFinishTest, TheFirstTwoLevelsAndABotsWinTakeThePlainFinish) {
  const struct {
    int level;
    bool userWins;
    bool won;
  } cases[] = {{2, true, true}, {1, true, true}, {3, false, false}, {7, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    Fresh();
    AddScore();
    Level& level = BuildTubesLevel(c.level);
    TubesFinish* tubes = TubesOf(level);
    ASSERT_NE(tubes, nullptr);
    // A bot's lane is any lane but the user's: lane 1 if the user runs in lane 0, otherwise lane
    // 0.
    const std::size_t winner = c.userWins ? UserIndex(level) : (UserIndex(level) == 0 ? 1 : 0);
    FinishHoop(level, winner).ManualTrigger();
    Step();
    EXPECT_TRUE(tubes->podium->ActiveSelf());
    EXPECT_FALSE(tubes->tubesFinish->ActiveSelf());
    EXPECT_FALSE(tubes->IsShooting());
    // The user is placed under the podium exactly when a bot has won, hence the comparison with
    // !=.
    EXPECT_TRUE(UserPlayer(level).IsDescendantOf(*tubes->podium.Get()) != c.userWins);
    // No wait before the result beyond the level-complete delay.
    ASSERT_TRUE(RunUntil([] { return !Manager().IsPlaying(); }, tubes->levelCompleteDelay + 0.1));
    EXPECT_EQ(Manager().IsWon(), c.won);
    EXPECT_EQ(Played(c.won ? HapticTypes::Success : HapticTypes::Failure), 1);
  }
}

TEST_F(TubesFinishTest, OutsideItsCohortTheTubesFinishRemovesItselfAndTheFinishDecides) {
  Level& level = BuildTubesLevel(5, false);
  EXPECT_EQ(TubesOf(level), nullptr);
  ASSERT_NE(level.Object().GetComponentInChildren<Finish>(), nullptr);
  FinishHoop(level, UserIndex(level)).ManualTrigger();
  ASSERT_TRUE(RunUntil([] { return !Manager().IsPlaying(); }, 2.0));
  EXPECT_TRUE(Manager().IsWon());
  // Passing true includes inactive objects; without it, hidden mouths would be left out and the
  // check would prove nothing.
  for (const TubeTrigger* mouth : level.Object().GetComponentsInChildren<TubeTrigger>(true))
    EXPECT_FALSE(mouth->Object().ActiveInHierarchy());
}

TEST_F(TubesFinishTest, OnlyTheFirstCupPaysTheScoreTimesItsNumber) {
  Switches().TubesFinish = true;
  // The pop-up shows the gain, not the new score: 120 times 3 is 360, a gain of 240. A score of
  // zero or a multiplier of one gives a gain of zero but still counts as the goal.
  const struct {
    int score;
    int multiplier;
    std::string popUp;
    int after;
  } cases[] = {{120, 3, "\"+240\"", 360}, {0, 5, "\"+0\"", 0}, {7, 1, "\"+0\"", 7}};
  auto& ballObject = Create("Ball");
  Ball& ball = ballObject.AddComponent<Ball>();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.score);
    // Each case has its own finish as the parent of its cups, because the finish remembers that a
    // cup was triggered.
    auto& finishObject = Create("Finish");
    const TubesFinish& finish = finishObject.AddComponent<TubesFinish>();
    auto& cupObject = Create("Cup", &finishObject);
    TubeCup& cup = cupObject.AddComponent<TubeCup>();
    cup.SetMultiplier(c.multiplier);
    EXPECT_EQ(cup.LabelText(), "x" + std::to_string(c.multiplier));
    Score().SetScore(c.score);
    engine::ScopedLogCapture log;
    EXPECT_TRUE(cup.OnBallTrigger(ball));
    EXPECT_TRUE(log.Contains(c.popUp));
    EXPECT_EQ(Score().Score(), c.after);
    EXPECT_TRUE(finish.IsCupTriggered());
    // Any later goal, in this cup or another, changes nothing.
    auto& other = Create("Other Cup", &finishObject).AddComponent<TubeCup>();
    // A payment here could not be missed: 360 would become 3600.
    other.SetMultiplier(10);
    EXPECT_FALSE(other.OnBallTrigger(ball));
    EXPECT_FALSE(cup.OnBallTrigger(ball));
    EXPECT_EQ(Score().Score(), c.after);
  }
}

TEST_F(TubesFinishTest, TheCupsShowAShuffleOfTheLevelsPattern) {
  const std::vector<MultiplierPattern> patterns = {{{2, 2, 2, 2}}, {{2, 3, 5, 10}}, {{4, 4, 4, 4}}};
  for (const int levelNumber : {7, 4, 1}) {
    SCOPED_TRACE(levelNumber);
    auto& level = Create("Level");
    level.AddComponent<LevelInfo>().SetLevel(levelNumber);
    auto& row = Create("Cups", &level);
    for (int i = 0; i < 4; ++i)
      Create("Cup " + std::to_string(i), &row).AddComponent<TubeCup>();
    // The patterns are assigned before the step in which the row deals them out to its cups.
    row.AddComponent<TubeCups>().multiplierPatterns = patterns;
    Step();
    std::vector<int> shown;
    for (const TubeCup* cup : row.GetComponentsInChildren<TubeCup>())
      shown.push_back(cup->Multiplier());
    // Sorting removes the shuffled order, which leaves just the choice of pattern to compare.
    std::sort(shown.begin(), shown.end());
    // 7, 4 and 1 are all 1 mod 3.
    EXPECT_EQ(shown, (std::vector<int>{2, 3, 5, 10}));
  }
}

TEST_F(TubesFinishTest, TheShuffleGivesEveryOrderAlike) {
  // Fisher-Yates picks each of the 6 orders of 3 numbers with the same chance; a shuffle that
  // never leaves an entry in place, or swaps with any entry, does not.
  engine::RandomGenerator random(12345);
  std::map<std::vector<int>, int> seen;
  constexpr int kRounds = 6000;
  for (int i = 0; i < kRounds; ++i) {
    // Each round starts again from 1, 2, 3, so the count reflects one shuffle and not a chain of
    // them.
    MultiplierPattern pattern{{1, 2, 3}};
    TubeCups::Shuffle(pattern, random);
    ++seen[pattern.pattern];
  }
  // An order that never came up has no entry in the map and would escape the loop below, so the
  // number of orders is checked first.
  ASSERT_EQ(seen.size(), 6u);
  // The expected count is 1000 with a standard deviation of about 29, so 120 allows roughly four
  // deviations.
  for (const auto& [order, count] : seen)
    EXPECT_NEAR(count, kRounds / 6, 120) << order[0] << order[1] << order[2];
}

}  // namespace
