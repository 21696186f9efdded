/*
 * Runs the ball shop and the reward panel through simulated frames, clicks and rewarded videos,
 * and compares what they show with what the settings store holds. Progress is one integer at a
 * hundred points a ball, so 150 means that ball 1 is unlocked and ball 2 is half earned. Boot
 * writes the stored values first, then fills the ball catalogue and builds the screens; OpenShop
 * or WinOnce then leads to the panel under test. Tests that loop over cases call Fresh and
 * AddSystems before each Boot, so that one case's progress does not leak into the next.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ScreensFixture.h"
#include "content/BallShopPrefab.h"
#include "core/LevelManager.h"
#include "experiments/ABTestsManager.h"
#include "gameplay/BallUtility.h"
#include "platform/scene/SceneObject.h"
#include "platform/storage/SettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiImage.h"
#include "screens/BallButton.h"
#include "screens/BallProgress.h"
#include "screens/BallRewardPanel.h"
#include "screens/BallShopPanel.h"
#include "screens/StartPanel.h"
#include "screens/WinPanel.h"

namespace {

using screens_testing::ScreensFixture;

// Balls 0 to 4. Ball 0 is unlocked from the start and each further ball takes a hundred points, so
// the last one is complete at 400; the cases treat 400 and above as nothing left to earn.
constexpr int kBalls = 5;

// The game's screens over a catalogue of five balls, each model named after its index.
class BallShopTest : public ScreensFixture {
 protected:
  // A selection given as text is stored as text, as a damaged store would hold it.
  void Boot(int storedProgress, bool skins = true, int storedSelection = 0,
            const char* selectionText = nullptr) {
    // The store is filled before the components exist, so that whatever reads it while starting
    // finds the case's values.
    GetScene().Settings().SetInt(BallProgress::BALL_PROGRESS, storedProgress);
    if (selectionText) {
      GetScene().Settings().SetString(BallUtility::SELECTED_BALL, selectionText);
    } else {
      GetScene().Settings().SetInt(BallUtility::SELECTED_BALL, storedSelection);
    }
    // Set before BuildScreens, so that the panels come up under the case's switch and not under a
    // default they would have to be told to leave.
    Switches().BallSkins = skins;
    auto& utility = Create("Balls").AddComponent<BallUtility>();
    utility.SetBaseBall(engine::Template("Base Ball", nullptr));
    std::vector<BallInfo> balls;
    for (int i = 0; i < kBalls; ++i) {
      // The preview tests recognise a ball's model by this name.
      balls.push_back({engine::Sprite{}, engine::Template("Model " + std::to_string(i), nullptr)});
    }
    utility.SetBallInfos(std::move(balls));
    // Last, once the catalogue is filled: the shop is expected to hold one button for each ball in
    // it.
    BuildScreens();
  }

  // A missing key reads as -100, which no case expects, so a value that was never written cannot
  // pass for a stored 0.
  int Stored(std::string_view key) { return GetScene().Settings().GetInt(key, -100); }
  static BallUtility& Balls() { return *BallUtility::Instance(); }
  static BallShopPanel& Shop() { return Screen<BallShopPanel>(); }
  static BallRewardPanel& Reward() { return Screen<BallRewardPanel>(); }
  static BallButton& BallAt(int i) {
    return *Shop().BallButtons().at(static_cast<std::size_t>(i)).Get();
  }
  // The search must reach inactive objects too: tests ask for the shop button and the shop's video
  // button while these are hidden.
  static engine::SceneObject& Named(const char* name) {
    engine::SceneObject* object = engine::Scene::Current()->Find(name, true);
    EXPECT_NE(object, nullptr) << name;
    return *object;
  }

  // The ASSERT macros return from the function they stand in, so they need a void helper, and a
  // failure here ends the helper but not the test that called it.
  void OpenShop() {
    Click(Named(content::BallShopPrefab::kShopButton));
    ASSERT_TRUE(RunUntil([] { return Shop().IsOpened(); }, 3.0));
  }
  // A won level, up to the reward panel fully open (or closed again at once).
  void WinOnce() {
    // The touch starts the level from the start screen, so that screen has to be open first. This
    // also lets WinOnce be called again after a win screen is closed.
    ASSERT_TRUE(RunUntil([] { return Screen<StartPanel>().IsOpened(); }, 3.0));
    Touch();
    ASSERT_TRUE(Manager().IsPlaying());
    Manager().WinLevel();
    ASSERT_TRUE(RunUntil([] { return Screen<WinPanel>().IsOpened(); }, 3.0));
    // Thirty more frames, half a second, for the reward panel to finish: the callers expect its
    // count to have reached the target, or the panel to have closed again. The wait above is for
    // the win screen because that one opens in both situations.
    Step(30);
  }
  std::string RewardPercent() { return Reward().progressText.Get()->Text(); }
};

TEST_F(BallShopTest, AWonLevelAddsItsPointsUpToTheNextBall) {
  struct Case {
    int stored;
    int target;
    int rvBonus;
    int selected;
    bool newBall;
  };
  // A win adds 20 points, cut at the next multiple of 100: 90 becomes 100, not 110, and ball 1 is
  // selected. The video bonus is 40, cut the same way: 390 leaves room for 10. At exactly 100 the
  // bonus counts towards the following ball, so it is the full 40 again.
  const std::vector<Case> cases = {
      {0, 20, 40, 0, false},
      {90, 100, 40, 1, true},  // the gain stops at the ball it completes
      {100, 120, 40, 0, false},
      {370, 390, 10, 0, false},  // the bonus too stops at the end of the ball
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    Fresh();
    AddSystems();
    Boot(c.stored);
    WinOnce();
    ASSERT_TRUE(Reward().IsOpened());
    EXPECT_EQ(Reward().TargetProgress(), c.target);
    EXPECT_EQ(Stored(BallProgress::BALL_PROGRESS), c.target);  // stored on opening
    EXPECT_EQ(Reward().RvBonus(), c.rvBonus);
    EXPECT_EQ(Reward().rvText.Get()->Text(), "+" + std::to_string(c.rvBonus) + "%");
    EXPECT_EQ(Balls().SelectedBallIndex(), c.selected);
    EXPECT_EQ(Stored(BallUtility::SELECTED_BALL), c.selected);
    EXPECT_EQ(Reward().newBallUnlocked.Get()->ActiveSelf(), c.newBall);
    EXPECT_EQ(Reward().inProgress.Get()->ActiveSelf(), !c.newBall);
    EXPECT_EQ(Reward().CurrentProgress(), c.target);
    // A complete ball shows full, not empty.
    const int shown = (c.target - 1) % 100 + 1;
    // `shown` runs from 1 to 100: a target of 100 gives 99 % 100 + 1 = 100, where a plain
    // remainder would give 0, and 390 gives 90.
    EXPECT_EQ(RewardPercent(), std::to_string(shown) + "%");
    EXPECT_FLOAT_EQ(Reward().skinImage.Get()->FillAmount(), static_cast<float>(shown) / 100.0f);
  }
}

TEST_F(BallShopTest, TheRewardCountsUpFromTheStoredProgress) {
  Boot(100);
  Touch();
  std::vector<std::string> seen;
  // Connected before the win, so that the first text is taken at the moment the panel opens. The
  // RunUntil condition then samples the text as frames pass and keeps it only when it has changed.
  engine::ScopedConnection opened =
      Reward().OnPanelOpen.Subscribe([&] { seen.push_back(RewardPercent()); });
  Manager().WinLevel();
  ASSERT_TRUE(RunUntil(
      [&] {
        if (!seen.empty() && seen.back() != RewardPercent()) seen.push_back(RewardPercent());
        return Reward().IsOpened() && Reward().CurrentProgress() == Reward().TargetProgress();
      },
      3.0));
  // Start and end alone would make two texts; a third shows that the number counts up instead of
  // jumping.
  ASSERT_GE(seen.size(), 3u);
  // 100 itself would read as a full ball, so the first text is that of 101 points.
  EXPECT_EQ(seen.front(), "1%");
  EXPECT_EQ(seen.back(), "20%");
}

TEST_F(BallShopTest, TheRewardClosesAtOnceWithNothingToEarn) {
  struct Case {
    const char* name;
    int stored;
    bool skins;
  };
  // The stored progress must come through untouched: 90 does not become 100 while skins are off,
  // and 990 is not cut back to 400.
  for (const Case& c : {Case{"skins off", 90, false}, Case{"every ball unlocked", 400, true},
                        Case{"past the catalogue", 990, true}}) {
    SCOPED_TRACE(c.name);
    Fresh();
    AddSystems();
    Boot(c.stored, c.skins);
    WinOnce();
    EXPECT_TRUE(Reward().IsClosed());
    EXPECT_EQ(Stored(BallProgress::BALL_PROGRESS), c.stored);
    EXPECT_EQ(Stored(BallUtility::SELECTED_BALL), 0);
  }
}

TEST_F(BallShopTest, OnlyAVideoWatchedToTheEndAddsItsBonusOnce) {
  struct Case {
    const char* name;
    bool inShop;
    bool watched;
    int stored;
  };
  // The shop's video is worth 30 points, the reward panel's up to 40. On the reward path the win
  // has already stored its 20, so an ad closed early still leaves 120, while in the shop it leaves
  // the original 100.
  const std::vector<Case> cases = {
      {"reward, watched", false, true, 160},  // 100 + 20, then + 40
      {"reward, closed early", false, false, 120},
      {"shop, watched", true, true, 130},
      {"shop, closed early", true, false, 100},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    AddSystems();
    Boot(100);
    if (c.inShop) {
      OpenShop();
    } else {
      WinOnce();
    }
    Click(Named(c.inShop ? content::BallShopPrefab::kShopVideo
                         : content::BallShopPrefab::kRewardVideo));
    ASSERT_TRUE(Sdk().Showing());
    if (c.watched) {
      ASSERT_TRUE(RunUntil([] { return !Sdk().Showing(); }, kRewardedSeconds + 1.0));
    } else {
      Sdk().CloseAd();
    }
    // Two seconds of frames after the ad, for the shown numbers to catch up with the store and for
    // a bonus granted twice to become visible.
    Step(120);
    EXPECT_EQ(Stored(BallProgress::BALL_PROGRESS), c.stored);
    if (c.inShop) {
      EXPECT_EQ(Shop().CurrentProgress(), c.stored);
      // The shop takes the plain remainder, so 100 points read "0%" of the next ball here, where
      // the reward panel would show the finished ball as "100%".
      EXPECT_EQ(Shop().progressText.Get()->Text(), std::to_string(c.stored % 100) + "%");
    } else {
      EXPECT_EQ(Reward().CurrentProgress(), c.stored);
    }
  }
}

TEST_F(BallShopTest, AVideoThatCompletesABallSelectsItOnce) {
  Boot(150);
  WinOnce();  // 170, bonus 30 to the end of ball 2
  ASSERT_EQ(Reward().RvBonus(), 30);
  Click(Named(content::BallShopPrefab::kRewardVideo));
  ASSERT_TRUE(RunUntil([] { return !Sdk().Showing(); }, kRewardedSeconds + 1.0));
  Step(60);
  EXPECT_EQ(Stored(BallProgress::BALL_PROGRESS), 200);
  EXPECT_EQ(Stored(BallUtility::SELECTED_BALL), 2);
  EXPECT_TRUE(Reward().newBallUnlocked.Get()->ActiveSelf());
  // At 200 the next ball has all its hundred points ahead, so the offer is no longer cut to 30.
  EXPECT_EQ(Reward().RvBonus(), 40);
  EXPECT_EQ(RewardPercent(), "100%");
  // The next level starts the next ball: nothing is unlocked twice.
  Screen<WinPanel>().OnCloseClick();
  // Going back to ball 0 makes a second unlocking visible: if the next win selected ball 2 again,
  // the store would hold 2 at the end.
  Balls().SetSelectedBallIndex(0);
  WinOnce();
  EXPECT_EQ(Stored(BallProgress::BALL_PROGRESS), 220);
  EXPECT_EQ(Stored(BallUtility::SELECTED_BALL), 0);
  EXPECT_EQ(RewardPercent(), "20%");
}

TEST_F(BallShopTest, TheShopShowsWhereEachBallIsReached) {
  struct Case {
    int progress;
    int level;
    int unlocked;                     // balls 0 to this one
    std::vector<std::string> labels;  // of the balls after it
    std::string percent;
    bool video;
  };
  // The labels fit the current level plus the missing points divided by 20, fraction dropped. At
  // 150 points on level 12, ball 2 lacks 50, and 50 / 20 gives 2, hence "LVL. 14"; each later ball
  // lies 5 levels further on. With the catalogue complete the percentage stays at 100, whatever
  // the surplus.
  const std::vector<Case> cases = {
      {150, 12, 1, {"LVL. 14", "LVL. 19", "LVL. 24"}, "50%", true},
      {100, 3, 1, {"LVL. 8", "LVL. 13", "LVL. 18"}, "0%", true},
      {0, 1, 0, {"LVL. 6", "LVL. 11", "LVL. 16", "LVL. 21"}, "0%", true},
      {400, 20, 4, {}, "100%", false},  // every ball: nothing more to earn
      {5000, 20, 4, {}, "100%", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.progress);
    Fresh();
    AddSystems();
    // The labels depend on the level as well as on the progress, so it is set before the screens
    // are built.
    Manager().SetLevel(c.level);
    Boot(c.progress);
    OpenShop();
    ASSERT_EQ(Shop().BallButtons().size(), static_cast<std::size_t>(kBalls));
    for (int i = 0; i < kBalls; ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(BallAt(i).IsUnlocked(), i <= c.unlocked);
      // There are three states: unlocked, in progress, and covered by the lock. At 150 points
      // balls 0 and 1 are unlocked, ball 2 is in progress without a lock, and balls 3 and 4 are
      // covered.
      EXPECT_EQ(BallAt(i).locked.Get()->ActiveSelf(), i > c.unlocked + 1);
      if (i > c.unlocked) {
        EXPECT_EQ(BallAt(i).levelText.Get()->Text(),
                  c.labels.at(static_cast<std::size_t>(i - c.unlocked - 1)));
        EXPECT_EQ(BallAt(i).smallLevelText.Get()->Text(), BallAt(i).levelText.Get()->Text());
      }
    }
    // With every ball unlocked none is in progress, and the index would be 5, past the last
    // button.
    if (c.unlocked + 1 < kBalls) {
      EXPECT_FLOAT_EQ(BallAt(c.unlocked + 1).skinImage.Get()->FillAmount(),
                      static_cast<float>(c.progress % 100) / 100.0f);
    }
    EXPECT_EQ(Shop().progressText.Get()->Text(), c.percent);
    EXPECT_EQ(Named(content::BallShopPrefab::kShopVideo).ActiveSelf(), c.video);
  }
}

TEST_F(BallShopTest, OnlyUnlockedBallsCanBeSelectedAndThePreviewFollows) {
  // 150 points unlock balls 0 and 1, and ball 1 is the stored selection, so the shop has to open
  // on something other than its default.
  Boot(150, true, 1);
  OpenShop();
  EXPECT_TRUE(BallAt(1).IsSelected());
  engine::SceneObject* preview = Shop().CurrentBallModel();
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(preview->Name(), "Model 1");
  EXPECT_TRUE(Shop().virtualCamera.Get()->ActiveSelf());

  Shop().OnClick(3);  // locked: it shakes, and the selection stays
  EXPECT_EQ(Shop().SelectedBallIndex(), 1);
  EXPECT_EQ(Stored(BallUtility::SELECTED_BALL), 1);
  Shop().OnClick(1);  // again: the same preview
  EXPECT_EQ(Shop().CurrentBallModel(), preview);

  Click(BallAt(0).Object());
  EXPECT_EQ(Shop().SelectedBallIndex(), 0);
  EXPECT_TRUE(BallAt(0).IsSelected());
  EXPECT_FALSE(BallAt(1).IsSelected());
  EXPECT_FALSE(BallAt(1).selected.Get()->ActiveSelf());
  EXPECT_EQ(Stored(BallUtility::SELECTED_BALL), 0);
  // The new model is told by its name: the old pointer proves nothing here, as that model may be
  // gone and its address reused.
  ASSERT_NE(Shop().CurrentBallModel(), nullptr);
  EXPECT_EQ(Shop().CurrentBallModel()->Name(), "Model 0");
}

TEST_F(BallShopTest, ATamperedSelectionOpensTheShopOnTheFirstBall) {
  struct Case {
    int stored;
    const char* text;
  };
  // Too large, negative, one past the last index, and not a number at all. Ball 1 is unlocked at
  // 150 points, so ball 0 is a real fallback and not merely the one ball available.
  for (const Case& c :
       {Case{999, nullptr}, Case{-1, nullptr}, Case{kBalls, nullptr}, Case{0, "blue"}}) {
    SCOPED_TRACE(c.text ? c.text : std::to_string(c.stored));
    Fresh();
    AddSystems();
    Boot(150, true, c.stored, c.text);
    OpenShop();
    EXPECT_EQ(Shop().SelectedBallIndex(), 0);
    EXPECT_TRUE(BallAt(0).IsSelected());
    ASSERT_NE(Shop().CurrentBallModel(), nullptr);
    EXPECT_EQ(Shop().CurrentBallModel()->Name(), "Model 0");
  }
}

TEST_F(BallShopTest, LeavingTheShopCompletesTheLevelOnTheStartScreen) {
  int completed = 0;
  // Connected before Boot, so that a completion raised while the screens are starting would be
  // counted by the zero check below.
  engine::ScopedConnection completion =
      Manager().OnLevelComplete.Subscribe([&](const LevelEvent&) { ++completed; });
  Boot(0);
  // The screens all close when the game starts; a shop never opened completes nothing.
  EXPECT_EQ(completed, 0);
  OpenShop();
  EXPECT_FALSE(Screen<StartPanel>().IsOpenedOrOpening());
  Click(Named(content::BallShopPrefab::kShopClose));
  ASSERT_TRUE(RunUntil([] { return Screen<StartPanel>().IsOpened(); }, 3.0));
  EXPECT_EQ(completed, 1);
  EXPECT_TRUE(Manager().IsNotPlaying());
  EXPECT_EQ(Shop().CurrentBallModel(), nullptr);
  EXPECT_FALSE(Shop().virtualCamera.Get()->ActiveSelf());
}

TEST_F(BallShopTest, TheShopButtonShowsExactlyWhileBallSkinsAreOn) {
  Create("Cohorts").AddComponent<ABTestsManager>();
  Boot(0, false);
  engine::SceneObject& button = Named(content::BallShopPrefab::kShopButton);
  EXPECT_FALSE(button.ActiveSelf());
  // The button starts hidden, so this sequence checks showing, hiding and showing again on the
  // same object. The switch is a plain value; raising CohortChangeEnd is what tells the screens to
  // look at it again.
  for (bool on : {true, false, true}) {
    Switches().BallSkins = on;
    ABTestsManager::Instance()->CohortChangeEnd.Raise();
    EXPECT_EQ(button.ActiveSelf(), on);
  }
}

}  // namespace
