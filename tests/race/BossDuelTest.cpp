#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "content/LevelTemplateFile.h"
#include "gameplay/GoalTrigger.h"
#include "gameplay/GoalTriggerPart.h"
#include "gameplay/RaceFixture.h"
#include "platform/resources/Resources.h"
#include "race/BossHoop.h"
#include "race/BossHoopPart.h"
#include "race/BossThrow.h"

namespace {

using nlohmann::json;

// The shipped boss duels on real physics: the boss on lane 0, the user on lane 1.
class BossDuelTest : public race_testing::RaceFixture {
 protected:
  static engine::Resources Assets() { return engine::Resources(engine::Resources::DefaultRoot()); }
  static json Template(const std::string& name) {
    return Assets().ReadJson("levels/" + name).value_or(json::object());
  }
  // The shipped duel with only its part `index` on the boss's side.
  static json WithBossPart(const std::string& name, std::size_t index) {
    json description = Template(name);
    json& parts = description["bossHoop"]["parts"];
    for (std::size_t i = 0; i < parts.size(); ++i)
      parts[i]["bossSide"] = i == index;
    return description;
  }
  // Every template of the boss list that is a duel.
  static std::vector<std::string> Duels() {
    const json list = Assets().ReadJson("levels/Levels").value_or(json::object());
    std::vector<std::string> names;
    for (const std::string& name : list.value("bossLevels", std::vector<std::string>())) {
      if (Template(name).contains("bossHoop") &&
          std::find(names.begin(), names.end(), name) == names.end())
        names.push_back(name);
    }
    return names;
  }
  // The duel after its first frames: lanes built and the boss hoop's lane hoops found.
  Level& Build(const json& description) {
    std::string reason;
    const engine::Template tmpl = content::LevelTemplateFile::Build(description, "Duel", reason);
    EXPECT_TRUE(tmpl) << reason;
    engine::SceneObject& root = GetScene().Instantiate(ForCurrentLevel(tmpl));
    Step(2);
    return *root.GetComponent<Level>();
  }
  static BossHoop& HoopOf(Level& level) {
    return *level.Object().GetComponentInChildren<BossHoop>();
  }
  static BossHoopPart& Part(Level& level, std::size_t i) {
    return *HoopOf(level).BossHoopParts().at(i).Get();
  }
  static engine::SceneObject& Boss(Level& level) { return *level.Lanes().at(0)->Player(); }
  static BossThrow& Rule(Level& level) { return *Boss(level).GetComponent<BossThrow>(); }
  // A ball entering the part's upper volume and leaving its lower one, as a clean goal does.
  static void Score(BossHoopPart& part, Ball& ball) {
    GoalTrigger& goal = *part.GetGoalTrigger();
    goal.BallEnter(ball, *goal.Top());
    goal.BallExit(ball, *goal.Bot());
  }
  Ball& AnyBall(Level& level) {
    engine::SceneObject& player = UserPlayer(level);
    EXPECT_TRUE(RunUntil([&] { return Thrower(player).HasBall(); }, 3.0));
    return *Thrower(player).HeldBall();
  }
};

TEST_F(BossDuelTest, EveryDuelIsTheBossOnLaneZeroAgainstTheUserOnLaneOne) {
  const std::vector<std::string> duels = Duels();
  ASSERT_GE(duels.size(), 2u);
  for (const std::string& name : duels) {
    SCOPED_TRACE(name);
    Fresh();
    Level& level = Build(Template(name));
    ASSERT_EQ(level.Lanes().size(), 2u);
    EXPECT_EQ(level.UserPlayerIndex(), 1);
    ASSERT_NE(Boss(level).GetComponent<BossThrow>(), nullptr);
    BossHoop& hoop = HoopOf(level);
    ASSERT_GE(hoop.BossHoopParts().size(), 2u);
    EXPECT_EQ(Rule(level).targetHeight.size(), hoop.BossHoopParts().size());
    // The lanes' own hoops take no part: out of sight and never armed.
    for (HoopBase* laneHoop : {hoop.BossLaneHoop(), hoop.UserLaneHoop()}) {
      ASSERT_NE(laneHoop, nullptr);
      for (const auto& goal : laneHoop->GoalTriggers())
        EXPECT_TRUE(goal.Get()->IsTriggered());
    }
    // Each part reaches over the lane it faces.
    for (const auto& partRef : hoop.BossHoopParts()) {
      const BossHoopPart& part = *partRef.Get();
      const float x = part.GetGoalTrigger()->GetTransform().Position().x;
      const float lane =
          level.Lanes()[part.BossSide() ? 0 : 1]->Player()->GetTransform().Position().x;
      EXPECT_NEAR(x, lane, 0.05f);
    }
  }
}

// The target heights are measured, not guessed: every throw the boss's rule makes scores, and a
// boss that throws whenever it may empties its side.
TEST_F(BossDuelTest, EveryThrowOfTheBossRuleScoresInTheShippedDuels) {
  for (const std::string& name : Duels()) {
    SCOPED_TRACE(name);
    json description = Template(name);
    for (json& part : description["bossHoop"]["parts"])
      part["bossSide"] = true;
    description["bossHoop"]["boss"]["hitRateRange"] = {1.0, 1.0};
    Fresh();
    Level& level = Build(description);
    Manager().StartLevel();
    int throws = 0;
    int goals = 0;
    engine::ScopedConnection thrown =
        Thrower(Boss(level)).OnThrow.Subscribe([&throws] { ++throws; });
    std::vector<engine::ScopedConnection> scored;
    for (const auto& part : HoopOf(level).BossHoopParts())
      scored.push_back(
          part.Get()->GetGoalTrigger()->OnBallTrigger.Subscribe([&goals](Ball&) { ++goals; }));
    EXPECT_TRUE(RunUntil([&] { return HoopOf(level).IsTriggered(); }, 30.0));
    EXPECT_EQ(HoopOf(level).PartsFacingUser(),
              static_cast<int>(HoopOf(level).BossHoopParts().size()));
    Simulate(1.5);  // the last ball lands
    EXPECT_EQ(goals, throws);
  }
}

TEST_F(BossDuelTest, AScoredPartSwingsOverAndCountsFromTheOtherSideOnlyOnceReArmed) {
  Level& level = Build(WithBossPart("Boss02", 2));
  Manager().StartLevel();
  Ball& ball = AnyBall(level);
  BossHoopPart& part = Part(level, 1);
  ASSERT_FALSE(part.BossSide());
  const float userX = part.GetGoalTrigger()->GetTransform().Position().x;

  Score(part, ball);
  EXPECT_TRUE(part.BossSide());
  EXPECT_TRUE(part.GetGoalTrigger()->IsTriggered());
  Simulate(0.5);
  Score(part, ball);  // still swinging: its detector is not armed
  EXPECT_TRUE(part.BossSide());
  EXPECT_TRUE(part.GetGoalTrigger()->IsTriggered());
  Simulate(0.6);
  EXPECT_FALSE(part.GetGoalTrigger()->IsTriggered());
  EXPECT_NEAR(part.GetGoalTrigger()->GetTransform().Position().x, -userX, 0.05f);

  Score(part, ball);  // from the boss's side now, and back
  EXPECT_FALSE(part.BossSide());
  Simulate(1.1);
  EXPECT_NEAR(part.GetGoalTrigger()->GetTransform().Position().x, userX, 0.05f);
  EXPECT_FALSE(HoopOf(level).IsTriggered());
}

// The side emptied first wins the level, once; later goals change nothing.
TEST_F(BossDuelTest, TheSideEmptiedFirstWinsTheLevelOnce) {
  struct Case {
    bool userEmpties;
    bool won;
  };
  for (const Case& c : {Case{true, true}, Case{false, false}}) {
    SCOPED_TRACE(c.userEmpties);
    Fresh();
    Level& level = Build(WithBossPart("Boss02", 2));
    Manager().StartLevel();
    Rule(level).SetShouldThrow(false);
    int wins = 0;
    int losses = 0;
    engine::ScopedConnection won =
        Manager().OnLevelWin.Subscribe([&](const LevelEvent&) { ++wins; });
    engine::ScopedConnection lost =
        Manager().OnLevelLose.Subscribe([&](const LevelEvent&) { ++losses; });
    Ball& ball = AnyBall(level);
    BossHoop& hoop = HoopOf(level);
    for (const auto& partRef : hoop.BossHoopParts()) {
      BossHoopPart& part = *partRef.Get();
      // The user scores the parts facing it, the boss those facing the boss.
      if (part.BossSide() != c.userEmpties) Score(part, ball);
    }
    EXPECT_TRUE(hoop.IsTriggered());
    HoopBase* passed = c.userEmpties ? hoop.UserLaneHoop() : hoop.BossLaneHoop();
    HoopBase* other = c.userEmpties ? hoop.BossLaneHoop() : hoop.UserLaneHoop();
    EXPECT_TRUE(passed->IsTriggered());
    EXPECT_FALSE(other->IsTriggered());
    // The other side's goals after the decision change nothing.
    Simulate(1.1);
    for (const auto& partRef : hoop.BossHoopParts())
      Score(*partRef.Get(), ball);
    EXPECT_FALSE(other->IsTriggered());
    ASSERT_TRUE(RunUntil([] { return !Manager().IsPlaying(); }, 5.0));
    Simulate(2.0);
    EXPECT_EQ(wins, c.won ? 1 : 0);
    EXPECT_EQ(losses, c.won ? 0 : 1);
  }
}

TEST_F(BossDuelTest, TheBossRateGrowsWithTheLevelAndDropsWithItsLastPart) {
  const RangeFloat range(0.2f, 0.8f);
  struct Case {
    int level;
    float rate;
  };
  for (const Case& c : {Case{0, 0.2f}, Case{10, 0.5f}, Case{20, 0.8f}, Case{25, 0.8f}})
    EXPECT_FLOAT_EQ(BossThrow::HitRateFor(range, c.level), c.rate) << c.level;

  // A duel with one part of three on the boss's side and a rising rate: the level sets the rate
  // when the boss is made.
  json description = WithBossPart("Boss01", 1);
  description["bossHoop"]["boss"]["hitRateRange"] = {0.2, 0.8};
  Manager().SetLevel(10);
  Level& level = Build(description);
  ASSERT_EQ(HoopOf(level).PartsFacingUser(), 2);
  EXPECT_FLOAT_EQ(Rule(level).HitRate(), 0.5f);
  EXPECT_FLOAT_EQ(Rule(level).CurrentRate(), 0.5f * 0.3f);
  Part(level, 0).bossSide = true;  // two on the boss's side: the full rate
  EXPECT_FLOAT_EQ(Rule(level).CurrentRate(), 0.5f);
}

TEST_F(BossDuelTest, TheBossThrowsOnEnteringTheBandOfAPartOnItsSideAtMostOncePerCooldown) {
  Level& level = Build(Template("Boss01"));
  BossThrow& rule = Rule(level);
  rule.SetShouldThrow(false);  // the test drives the rule
  const BossHoop& hoop = HoopOf(level);
  std::optional<std::size_t> mine;
  std::optional<std::size_t> theirs;
  for (std::size_t i = 0; i < hoop.BossHoopParts().size(); ++i)
    (hoop.BossHoopParts()[i].Get()->BossSide() ? mine : theirs) = i;
  ASSERT_TRUE(mine && theirs);
  const float boss = rule.targetHeight.at(*mine);
  const float user = rule.targetHeight.at(*theirs);
  int draws = 0;
  const std::function<float()> always = [&draws] {
    ++draws;
    return 0.0f;
  };
  const std::function<float()> never = [&draws] {
    ++draws;
    return 1.0f;
  };
  double t = 1000.0;
  const auto frame = [&](float y, bool holding = true,
                         const std::function<float()>* draw = nullptr) {
    t += 0.1;
    return rule.Decide(y, t, holding, draw ? *draw : always);
  };
  frame(0.0f);
  EXPECT_EQ(frame(user), std::nullopt) << "its part faces the user";
  EXPECT_EQ(draws, 0);
  frame(0.0f);
  EXPECT_EQ(frame(boss), mine);
  EXPECT_EQ(frame(boss), std::nullopt) << "still in the band";
  frame(0.0f);
  EXPECT_EQ(frame(boss), std::nullopt) << "within the cooldown";
  t += 1.0;
  frame(0.0f);
  EXPECT_EQ(frame(boss, false), std::nullopt) << "no ball in hand";
  frame(0.0f);
  EXPECT_EQ(frame(boss, true, &never), std::nullopt) << "the draw says no";
  frame(0.0f);
  EXPECT_EQ(frame(boss), mine);
  EXPECT_EQ(frame(boss + 2.0f * BossThrow::kDelta), std::nullopt);
  EXPECT_EQ(frame(boss), std::nullopt) << "entered again within the cooldown";
}

}  // namespace
