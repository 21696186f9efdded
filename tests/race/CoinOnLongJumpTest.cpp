#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gameplay/RaceFixture.h"
#include "gameplay/ScoreManager.h"
#include "race/CoinBehaviour.h"
#include "ui/CoinsManager.h"

namespace {

class CoinOnLongJumpTest : public race_testing::RaceFixture {
 protected:
  // Three level parts and the finish with a coin, bots that never throw, and the coin counters.
  Level& BuildCoinLevel() {
    auto& managers = Create("Coin Managers");
    managers.AddComponent<CoinsManager>().SetCoins(0);  // the store outlives a fresh scene
    managers.AddComponent<ScoreManager>();
    return BuildLevel({{"level", {{"parts", 3}}},
                       {"finish", nlohmann::json::object()},
                       {"coin", nlohmann::json::object()},
                       {"bot", {{"chanceToThrowEachFrame", 0.0}}}});
  }
  static int Coins() { return CoinsManager::Instance()->Coins(); }
};

// The coins wait on the user's lane only, one on the long jump into every lane part after the
// first, the finish's too: well between the two trampolines and high over the floor.
TEST_F(CoinOnLongJumpTest, ACoinHangsOnEveryLongJumpOfTheUsersLane) {
  Level& level = BuildCoinLevel();
  Step();  // the coins find their place once the lanes are built
  const Lane& lane = UserLane(level);
  ASSERT_EQ(lane.LaneParts().size(), 4u);
  std::vector<int> coinsPerLanePart(lane.LaneParts().size(), 0);
  for (const CoinBehaviour* coin : GetScene().FindAll<CoinBehaviour>()) {
    const LanePart* lanePart = coin->Object().GetComponentInParent<LanePart>();
    ASSERT_NE(lanePart, nullptr);
    ASSERT_TRUE(lanePart->Lane() && lanePart->Lane()->IsUserLane());
    for (std::size_t i = 0; i < lane.LaneParts().size(); ++i) {
      if (lane.LaneParts()[i].Get() == lanePart) ++coinsPerLanePart[i];
    }
    const LanePart* previous = lane.GetPreviousLanePart(*lanePart);
    if (!previous) continue;
    const glm::vec3 from = previous->ThrowOrigin()->Position();
    const glm::vec3 to = lanePart->ThrowOrigin()->Position();
    const glm::vec3 at = coin->GetTransform().Position();
    EXPECT_NEAR(at.x, to.x, 1e-3f);
    EXPECT_GT(at.z, from.z + 2.0f);
    EXPECT_LT(at.z, to.z - 1.0f);
    EXPECT_GT(at.y, to.y + 2.0f);
  }
  EXPECT_EQ(coinsPerLanePart, (std::vector<int>{0, 1, 1, 1}));
}

// Only the long jump a goal launches flies through the coin, from whatever moment of the bounce
// the goal comes at; a player waiting for the start or bouncing in place never reaches one, nor
// the next lane part's coin while it bounces there.
TEST_F(CoinOnLongJumpTest, OnlyAGoalsLongJumpCollectsTheCoin) {
  struct Case {
    std::string name;
    bool started;
    std::optional<double> goalAfterBounce;  // none: no goal
    bool polish;                            // the jump leaves 0.3 s after the goal
  };
  const std::vector<Case> cases = {
      {"waiting for the start", false, std::nullopt, false},
      {"bouncing without a goal", true, std::nullopt, false},
      {"a goal just after a bounce", true, 0.1, false},
      {"a goal on the way up", true, 0.5, false},
      {"a goal at the top of the bounce", true, 1.0, false},
      {"a goal on the way down", true, 1.5, false},
      {"a goal just before the landing", true, 1.9, false},
      {"a goal at the top, jumping later", true, 1.0, true},
      {"a goal on the way down, jumping after the landing", true, 1.8, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    Switches().Polish = c.polish;
    Level& level = BuildCoinLevel();
    if (c.started) Manager().StartLevel();
    Lane& lane = UserLane(level);
    engine::SceneObject& player = UserPlayer(level);
    if (!c.goalAfterBounce) {
      RunUntil([] { return false; }, 6.0);
      EXPECT_EQ(Coins(), 0);
      continue;
    }
    ASSERT_TRUE(WaitForMomentOfBounce(player, *c.goalAfterBounce));
    EXPECT_EQ(Coins(), 0);
    std::optional<int> coinsAtLanding;
    bool jumped = false;
    engine::ScopedConnection launched = Jumper(player).OnLongJump.Subscribe([&] {
      EXPECT_EQ(Coins(), 0) << "nothing before the jump";
      jumped = true;
    });
    engine::ScopedConnection bounced = Jumper(player).OnJump.Subscribe([&] {
      if (jumped && !coinsAtLanding) coinsAtLanding = Coins();
    });
    HoopOf(*lane.LaneParts().at(0)).ManualTrigger();
    ASSERT_TRUE(RunUntil([&] { return coinsAtLanding.has_value(); }, 5.0));
    EXPECT_EQ(*coinsAtLanding, 1) << "collected in the air";
    EXPECT_EQ(lane.CurrentPlayerLanePartIndex(), 1);
    RunUntil([] { return false; }, 5.0);
    EXPECT_EQ(Coins(), 1) << "bouncing on the next trampoline reaches no coin";
  }
}

}  // namespace
