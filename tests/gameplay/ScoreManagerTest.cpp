/*
 * Exercises a score component that keeps a running score and a best score: which of its two events
 * fire and in what order, when the best may move, and what the settings store then holds. The
 * fixture subscribes to both events and writes their names to the shared recorder, so a test
 * compares the recorded entries with the expected sequence. Restart() drops the component but not
 * the stored settings, which is how the tests tell the two lifetimes apart.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gameplay/ScoreManager.h"
#include "platform/storage/SettingsStore.h"
#include "support/SceneFixture.h"

namespace {

class ScoreManagerTest : public testing_support::SceneFixture {
 protected:
  // Each call creates another component that reports to the same recorder, so a test calls this
  // once per scene and keeps the reference.
  ScoreManager& Manager() {
    auto& manager = Create("Score").AddComponent<ScoreManager>();
    manager.OnScoreChange.SubscribeForever([this] { Rec().Add("score"); });
    manager.OnBestScoreChange.SubscribeForever([this] { Rec().Add("best"); });
    return manager;
  }
};

TEST_F(ScoreManagerTest, FirstGoalOnAFreshInstallRaisesBestBeforeScoreAndStoresIt) {
  auto& score = Manager();
  EXPECT_EQ(score.BestScore(), 0);
  EXPECT_FALSE(GetScene().Settings().HasKey("BestScore"));
  score.SetScore(30);
  EXPECT_EQ(score.Score(), 30);
  EXPECT_EQ(score.BestScore(), 30);
  EXPECT_EQ(GetScene().Settings().GetInt("BestScore", -1), 30);
  EXPECT_EQ(Rec().Entries(), (std::vector<std::string>{"best", "score"}));
}

TEST_F(ScoreManagerTest, ListenersSeeTheRaisedBestScoreWhenSubscribedFirst) {
  // A listener that subscribed before any raise still sees the best score already updated.
  auto& score = Create("Score").AddComponent<ScoreManager>();
  int bestSeen = -1;
  score.OnScoreChange.SubscribeForever([&] { bestSeen = score.BestScore(); });
  score.SetScore(12);
  EXPECT_EQ(bestSeen, 12);
}

TEST_F(ScoreManagerTest, ResetAfterALossRaisesScoreOnlyAndKeepsTheBest) {
  auto& score = Manager();
  score.SetScore(50);
  // Drops the entries of the first raise, leaving only those of the two resets.
  Rec().Clear();
  score.SetScore(0);
  score.SetScore(0);  // unchanged values are still announced
  EXPECT_EQ(score.BestScore(), 50);
  EXPECT_EQ(Rec().Entries(), (std::vector<std::string>{"score", "score"}));
}

TEST_F(ScoreManagerTest, BestScoreOnlyRises) {
  struct Case {
    int value;
    bool raises;
  };
  // Equal counts as no rise: 40 against 40 must announce nothing, while 41 raises once.
  for (const Case& c : {Case{39, false}, Case{40, false}, Case{-5, false}, Case{41, true}}) {
    SCOPED_TRACE(c.value);
    auto& score = Manager();
    score.SetBestScore(40);
    Rec().Clear();
    score.SetBestScore(c.value);
    EXPECT_EQ(score.BestScore(), c.raises ? c.value : 40);
    EXPECT_EQ(GetScene().Settings().GetInt("BestScore", -1), c.raises ? c.value : 40);
    EXPECT_EQ(Rec().Entries().size(), c.raises ? 1u : 0u);
    // The stored best outlives Restart(), so it is deleted here for the next case to begin with
    // nothing stored.
    GetScene().Settings().DeleteAll();
    Restart();
  }
}

TEST_F(ScoreManagerTest, TheStoredBestSurvivesARunAndABrokenValueReadsZero) {
  Manager().SetScore(70);
  Restart();
  auto& again = Manager();
  EXPECT_EQ(again.BestScore(), 70);
  EXPECT_EQ(again.Score(), 0);  // the running score is not stored
  // 60 is a new running score but lies below the loaded best, so the stored 70 must stay.
  again.SetScore(60);
  EXPECT_EQ(GetScene().Settings().GetInt("BestScore", -1), 70);

  GetScene().Settings().SetString("BestScore", "lots");
  Restart();
  EXPECT_EQ(Manager().BestScore(), 0);
}

}  // namespace
