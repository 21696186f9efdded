/*
 * Plays levels through the start, playing, win, lose and progress screens, and checks the level
 * manager's state and events that they act on. The usual path is BuildScreens, a touch to start,
 * WinLevel or LoseLevel, then a wait for the result screen before it is read or closed. Requests
 * to the ad SDK are read back from the events file it writes. Delays are measured in game time,
 * which stands still during an ad, so waiting is done by stepping frames and not by the clock.
 */
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include "ScreensFixture.h"
#include "core/LevelManager.h"
#include "experiments/ABTestsManager.h"
#include "gameplay/InputPlayerController.h"
#include "monetisation/InterstitialUtility.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiImage.h"
#include "screens/LevelBossProgressPanel.h"
#include "screens/LevelProgressPanel.h"
#include "screens/LosePanel.h"
#include "screens/PlayingPanel.h"
#include "screens/SettingsPanel.h"
#include "screens/StartPanel.h"
#include "screens/WinPanel.h"

namespace {

using screens_testing::ScreensFixture;

class GameScreensTest : public ScreensFixture {
 protected:
  // Whether a control on a screen's card is shown.
  static bool Shown(const char* panel, const char* control) {
    // Each step of the path from panel to "Card" to control is checked, so a missing one fails
    // with the control's name and reads as not shown.
    engine::SceneObject* root = engine::Scene::Current()->Find(panel, true);
    engine::SceneObject* card = root ? root->FindChild("Card") : nullptr;
    engine::SceneObject* object = card ? card->FindChild(control) : nullptr;
    EXPECT_NE(object, nullptr) << control;
    return object && object->ActiveSelf();
  }
  static std::string TextOf(const engine::Ref<engine::TextLabel>& label) {
    return label ? label.Get()->Text() : "<none>";
  }
  // From the start screen to the lose screen fully open.
  void LoseOnce(float progress) {
    Touch();
    ASSERT_TRUE(Manager().IsPlaying());
    Manager().SetProgress(progress);
    // The delays of the lose screen's buttons are measured from the moment it starts to open, so
    // the time is taken in this event and not when the wait below ends. The connection lasts until
    // the helper returns, by which time the event has fired.
    engine::ScopedConnection opening =
        Screen<LosePanel>().OnPanelOpen.Subscribe([this] { loseOpenedAt = Now(); });
    Manager().LoseLevel();
    ASSERT_TRUE(RunUntil([] { return Screen<LosePanel>().IsOpened(); }, 3.0));
  }

  // Interstitials asked for under the SDK's own conditions (none is ever ready here).
  static int PacedInterstitialRequests() {
    // The file holds one JSON object per line. A line that does not parse is skipped instead of
    // throwing, and a refusal without the "ignore_conditions" field is not counted, because the
    // default is true. The count covers the whole file, so callers compare two readings.
    std::ifstream in(Sdk().EventsFile());
    int count = 0;
    for (std::string line; std::getline(in, line);) {
      const auto event = nlohmann::json::parse(line, nullptr, false);
      if (!event.is_discarded() && event.value("event", "") == "interstitial_refused" &&
          !event.value("ignore_conditions", true))
        ++count;
    }
    return count;
  }

  double loseOpenedAt = -1;  // game time at the lose screen's OnOpen
};

TEST_F(GameScreensTest, TheStartTouchStartsTheLevelAndThrowsTheFirstBall) {
  BuildScreens();
  Level& level = BuildLevel();
  engine::SceneObject& player = UserPlayer(level);
  // The player's handler comes after the start screen's, as in the game.
  ASSERT_NE(player.GetComponent<InputPlayerController>(), nullptr);
  // The press can only throw a ball that the player already holds, so the test waits for one.
  ASSERT_TRUE(RunUntil([&] { return Thrower(player).HasBall(); }, 3.0));
  ASSERT_TRUE(Screen<StartPanel>().IsOpened());
  int throws = 0;
  engine::ScopedConnection thrown = Thrower(player).OnThrow.Subscribe([&] { ++throws; });

  // One press, no release, one frame: the same touch has to start the level and throw, without a
  // second one.
  In().InjectPress(kMiddle);
  Step();

  EXPECT_TRUE(Manager().IsPlaying());
  EXPECT_EQ(throws, 1);
  EXPECT_TRUE(Screen<StartPanel>().IsClosedOrClosing());
  EXPECT_TRUE(RunUntil([] { return Screen<PlayingPanel>().IsOpened(); }, 2.0));
}

TEST_F(GameScreensTest, ATouchWhilePlayingReopensNothing) {
  BuildScreens();
  Touch();
  ASSERT_TRUE(RunUntil([] { return Screen<PlayingPanel>().IsOpened(); }, 2.0));
  ASSERT_TRUE(Screen<StartPanel>().IsClosed());
  // The counters are connected after the first touch has done its work, so that they see only what
  // the second one causes.
  int opens = 0;
  int starts = 0;
  engine::ScopedConnection startOpen = Screen<StartPanel>().OnPanelOpen.Subscribe([&] { ++opens; });
  engine::ScopedConnection playingOpen =
      Screen<PlayingPanel>().OnPanelOpen.Subscribe([&] { ++opens; });
  engine::ScopedConnection levelStart =
      Manager().OnLevelStart.Subscribe([&](const LevelEvent&) { ++starts; });

  Touch();
  // Half a second, for a screen that opens late to be caught.
  Step(30);

  EXPECT_EQ(opens, 0);
  EXPECT_EQ(starts, 0);
  EXPECT_TRUE(Screen<StartPanel>().IsClosed());
  EXPECT_TRUE(Screen<PlayingPanel>().IsOpened());
  EXPECT_TRUE(Manager().IsPlaying());
}

TEST_F(GameScreensTest, TheResultScreensShowTheLevelTheScoresAndHowMuchWasDone) {
  BuildScreens();
  ScoreManager::Instance()->SetScore(42);
  struct Case {
    float progress;
    const char* complete;
  };
  // Each round loses the level and tries again, so the level number stays 1.
  for (const Case& c : {Case{0.999f, "99% Complete"}, Case{0.0f, "0% Complete"},
                        Case{1.0f, "100% Complete"}, Case{0.5f, "50% Complete"}}) {
    SCOPED_TRACE(c.complete);
    LoseOnce(c.progress);
    LosePanel& lose = Screen<LosePanel>();
    EXPECT_EQ(TextOf(lose.AmountCompleteText), c.complete);
    EXPECT_EQ(TextOf(lose.LevelText), "Level 1");
    EXPECT_EQ(TextOf(lose.ScoreText), "42");
    EXPECT_EQ(TextOf(lose.BestScoreText), "Best: 42");
    ASSERT_TRUE(lose.ProgressFill);
    EXPECT_FLOAT_EQ(lose.ProgressFill.Get()->FillAmount(), c.progress);
    lose.OnCloseClick();
    EXPECT_TRUE(Manager().IsNotPlaying());
    // The next round begins with a touch on the start screen, so that screen must be fully open
    // again.
    ASSERT_TRUE(RunUntil([] { return Screen<StartPanel>().IsOpened(); }, 3.0));
  }

  Touch();
  Manager().WinLevel();
  ASSERT_TRUE(RunUntil([] { return Screen<WinPanel>().IsOpened(); }, 3.0));
  EXPECT_EQ(TextOf(Screen<WinPanel>().LevelText), "Level 1");
  EXPECT_EQ(TextOf(Screen<WinPanel>().ScoreText), "42");
  Screen<WinPanel>().OnCloseClick();
  // The win screen showed the level just won, 1; the number moves on when that screen is closed.
  EXPECT_EQ(Manager().Level(), 2);
  EXPECT_TRUE(RunUntil([] { return Screen<StartPanel>().IsOpened(); }, 3.0));
}

TEST_F(GameScreensTest, ClosingAResultScreenAsksForAnInterstitialThroughThePacingInItsCohorts) {
  struct Case {
    const char* name;
    bool upfront;
    bool pacing;  // the ad-free-time pacing is in the scene (its first 30 s are ad-free)
    bool won;
    int requests;
  };
  // Outside the cohort, closing a result screen makes one request. In the cohort the pacing
  // component decides and, still inside its ad-free time, makes none. In the cohort without that
  // component there is no request either, but a message in the log.
  for (const Case& c :
       {Case{"win, plain", false, true, true, 1}, Case{"lose, plain", false, true, false, 1},
        Case{"win, paced", true, true, true, 0}, Case{"lose, paced", true, true, false, 0},
        // A fault in the scene, not a way round the player's ad-free time.
        Case{"paced without the pacing", true, false, true, 0}}) {
    SCOPED_TRACE(c.name);
    Fresh();
    AddSystems();
    Switches().UpfrontFS = c.upfront;
    // Switch and component are both in place before the screens are built and the level is played.
    if (c.pacing) Create("Pacing").AddComponent<InterstitialUtility>();
    BuildScreens();
    Touch();
    // Taken just before the result, so that the difference belongs to this one closing.
    const int before = PacedInterstitialRequests();
    engine::ScopedLogCapture log;
    if (c.won) {
      Manager().WinLevel();
      ASSERT_TRUE(RunUntil([] { return Screen<WinPanel>().IsOpened(); }, 3.0));
      Screen<WinPanel>().OnCloseClick();
    } else {
      Manager().LoseLevel();
      ASSERT_TRUE(RunUntil([] { return Screen<LosePanel>().IsOpened(); }, 3.0));
      Screen<LosePanel>().OnCloseClick();
    }
    EXPECT_EQ(PacedInterstitialRequests() - before, c.requests);
    EXPECT_EQ(log.Contains("no interstitial pacing"), c.upfront && !c.pacing);
    EXPECT_TRUE(Manager().IsNotPlaying());
  }
}

TEST_F(GameScreensTest, AResultScreenOpenedBeforeTheTextsLoadedIsFilledWhenTheyDo) {
  LocalizationManager* texts = LocalizationManager::Instance();
  texts->SetEnabled(false);  // it loads at its first frame, which now waits
  BuildScreens();
  ASSERT_FALSE(texts->LanguageIsLoad());
  Touch();
  Manager().WinLevel();
  ASSERT_TRUE(RunUntil([] { return Screen<WinPanel>().IsOpened(); }, 3.0));
  // The screen opens all the same while the texts are missing, with its label left empty.
  EXPECT_EQ(TextOf(Screen<WinPanel>().LevelText), "");

  texts->SetEnabled(true);
  // A single frame has to be enough both to load the texts and to refill the screen that is
  // already open.
  Step();

  ASSERT_TRUE(texts->LanguageIsLoad());
  EXPECT_EQ(TextOf(Screen<WinPanel>().LevelText), "Level 1");
  EXPECT_EQ(TextOf(Screen<WinPanel>().BestScoreText), "Best: 0");
}

TEST_F(GameScreensTest, AWatchedSkipVideoAdvancesTheLevelExactlyOnce) {
  BuildScreens();
  LoseOnce(0.4f);
  // With a video on offer, the lose screen shows Skip alone at first; Try Again joins it after a
  // delay.
  ASSERT_TRUE(Shown("Lose", "Skip"));
  ASSERT_FALSE(Shown("Lose", "Try Again"));
  const int before = Manager().Level();
  int completions = 0;
  engine::ScopedConnection completed =
      Manager().OnLevelComplete.Subscribe([&](const LevelEvent&) { ++completions; });

  Screen<LosePanel>().OnSkipClicked();
  ASSERT_TRUE(Sdk().Showing());
  // The click alone must not advance the level; that waits for the video to be watched.
  EXPECT_EQ(Manager().Level(), before);
  Simulate(kRewardedSeconds + 0.5);
  // Another second of frames, in which a second completion would show up in the counter.
  Step(60);

  EXPECT_FALSE(Sdk().Showing());
  EXPECT_EQ(Manager().Level(), before + 1);
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(Manager().IsNotPlaying());
  EXPECT_TRUE(Screen<LosePanel>().IsClosedOrClosing());
  EXPECT_TRUE(Screen<StartPanel>().IsOpenedOrOpening());
  // The mark of a watched video is cleared after use, so it does not carry over to a later loss.
  EXPECT_FALSE(Screen<LosePanel>().RewardedVideoCompleted());
}

TEST_F(GameScreensTest, AnUnfinishedSkipVideoChangesNothingAndTryAgainStillComes) {
  BuildScreens();
  LoseOnce(0.4f);
  const int before = Manager().Level();
  // Game time runs on from here as follows: Try Again appears 1 s after the lose screen starts to
  // open, and Skip disappears at 3 s.
  const double opened = loseOpenedAt;

  Screen<LosePanel>().OnSkipClicked();
  Step(3);
  Sdk().CloseAd();
  Step(3);

  EXPECT_EQ(Manager().Level(), before);
  EXPECT_TRUE(Manager().IsLost());
  EXPECT_TRUE(Screen<LosePanel>().IsOpened());
  EXPECT_FALSE(Screen<LosePanel>().RewardedVideoCompleted());
  // The try-again delay counts game time, which the ad held still.
  ASSERT_LT(Now() - opened, 0.9);
  EXPECT_FALSE(Shown("Lose", "Try Again"));
  ASSERT_TRUE(RunUntil([] { return Shown("Lose", "Try Again"); }, 1.2));
  // The small tolerance absorbs the rounding of many frame times added together.
  EXPECT_GE(Now() - opened, 1.0 - 1e-6);
  EXPECT_TRUE(Shown("Lose", "Skip"));
  ASSERT_TRUE(RunUntil([] { return !Shown("Lose", "Skip"); }, 3.0));
  EXPECT_GE(Now() - opened, 3.0 - 1e-6);
  EXPECT_EQ(Manager().Level(), before);
}

TEST_F(GameScreensTest, WithoutARewardedVideoOnlyTryAgainShows) {
  Fresh();
  // With this argument the systems have no rewarded video on offer, which the ASSERT below
  // confirms before the lose screen is looked at.
  AddSystems(1e6);
  BuildScreens();
  Touch();
  ASSERT_FALSE(Sdk().IsRewardedVideoAvailable());
  Manager().LoseLevel();
  // Checked as soon as the screen starts to open: with no Skip to offer, Try Again does not wait
  // for its usual second.
  ASSERT_TRUE(RunUntil([] { return Screen<LosePanel>().IsOpenedOrOpening(); }, 2.0));
  EXPECT_TRUE(Shown("Lose", "Try Again"));
  EXPECT_FALSE(Shown("Lose", "Skip"));
}

TEST_F(GameScreensTest, TheBossProgressTakesTheLevelProgressPlaceInTheBossCohortOnly) {
  Create("Cohorts").AddComponent<ABTestsManager>();
  Switches().BossLevel = true;
  BuildScreens();
  auto& progress = Screen<Hypercasual::Core::LevelProgressPanel>();
  auto& boss = Screen<Hypercasual::Core::LevelBossProgressPanel>();
  ASSERT_EQ(progress.bossProgressPanel.Get(), &boss);
  // Goes back and forth twice, as a panel that has been closed by a switch must also be able to
  // return. The first round keeps the cohort the screens were built with.
  for (const bool bossCohort : {true, false, true, false}) {
    SCOPED_TRACE(bossCohort);
    Switches().BossLevel = bossCohort;
    ABTestsManager::Instance()->CohortChangeEnd.Raise();
    // The two panels have different types, so one side is cast to the shared base to let the
    // conditional yield a reference to either.
    auto& shown = bossCohort ? static_cast<Nuboworks::Panels::NuboPanel&>(boss) : progress;
    auto& hidden = bossCohort ? static_cast<Nuboworks::Panels::NuboPanel&>(progress) : boss;
    EXPECT_TRUE(RunUntil([&] { return shown.IsOpened(); }, 2.0));
    // No wait of its own: by the time one panel is open, the other must already be closed, so that
    // the two do not share the place.
    EXPECT_TRUE(hidden.IsClosed());
  }
}

}  // namespace
