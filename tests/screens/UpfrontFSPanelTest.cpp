// The ad-free time offer on the waiting screen, as the game builds it: the series of
// interstitials, the counter, the time it grants and the clock that shows it.

#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/UpfrontFSPrefab.h"
#include "experiments/ABTestsManager.h"
#include "monetisation/AdRequests.h"
#include "monetisation/DateTimeBinary.h"
#include "monetisation/InterstitialUtility.h"
#include "platform/scene/SceneObject.h"
#include "platform/storage/SettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"
#include "screens/ScreensFixture.h"
#include "screens/StartPanel.h"
#include "screens/UpfrontFSPanel.h"
#include "screens/WinPanel.h"

namespace {

using namespace std::chrono_literals;
using content::UpfrontFSPrefab;
using screens_testing::ScreensFixture;

class UpfrontFSPanelTest : public ScreensFixture {
 protected:
  // Interstitials are ready this long after the start and after each one.
  static constexpr double kAdLoadSeconds = 1.0;
  static constexpr double kAdSeconds = 3.0;  // the SDK's own length

  // A new run of the game in the cohort, with this much ad-free time left, at its waiting screen.
  void Begin(std::chrono::seconds left, bool upfront = true) {
    Fresh();
    AddSystems(0, false, kAdLoadSeconds);
    Create("Cohorts").AddComponent<ABTestsManager>();  // before the screens, as in the game
    GetScene().GetClock().SetUtcSource([this] { return utcNow; });
    GetScene().Settings().SetString(InterstitialUtility::NoAdsTimeKey,
                                    DateTimeBinary::Encode(DateTimeBinary::Ticks(utcNow + left)));
    Create("Pacing").AddComponent<InterstitialUtility>();
    Switches().UpfrontFS = upfront;
    BuildScreens();
  }

  static UpfrontFSPanel& Panel() { return Screen<UpfrontFSPanel>(); }
  engine::SceneObject& ButtonNamed(const char* name) {
    engine::SceneObject* found = nullptr;
    for (engine::Button* button : Panel().Object().GetComponentsInChildren<engine::Button>(true)) {
      if (button->Object().Name() == name) found = &button->Object();
    }
    EXPECT_NE(found, nullptr) << name;
    return *found;
  }
  static std::string Counter() { return Panel().adsWatched.Get()->Text(); }
  static std::string Timer() { return Panel().timeRemaining.Get()->Text(); }
  static bool Shown(const engine::Ref<engine::SceneObject>& view) {
    return view.Get() && view.Get()->ActiveInHierarchy();
  }
  int Icons() {
    int count = 0;
    const engine::SceneObject& panel = Panel().Object();
    for (std::size_t i = 0; i < panel.ChildCount(); ++i) {
      if (panel.Child(i).Name() == UpfrontFSPrefab::kTimeIcon) ++count;
    }
    return count;
  }
  int AdsShown() { return monetisation_testing::InterstitialRequests(Sdk()).unpaced; }
  // The ad showing now plays to its end.
  void SitThroughAd() {
    ASSERT_TRUE(RunUntil([] { return Sdk().Showing(); }, kAdLoadSeconds + 1.0));
    ASSERT_TRUE(RunUntil([] { return !Sdk().Showing(); }, kAdSeconds + 1.0));
    Step();
  }
  // Sits through the ads to the end of the series, tapping for each next one.
  void WatchTheRest() {
    while (Panel().SeriesRunning()) {
      SitThroughAd();
      if (Panel().SeriesRunning()) Click(ButtonNamed(UpfrontFSPrefab::kNextAd));
    }
  }

  engine::UtcTime utcNow = std::chrono::sys_days{std::chrono::year{2026} / 6 / 1} + 8h;
};

TEST_F(UpfrontFSPanelTest, EachOfferGrantsItsTimeOnTopOfWhatIsLeftAfterItsAds) {
  struct Case {
    const char* button;
    std::chrono::seconds left;
    int ads;
    const char* reward;
    const char* timer;  // hour of the day: whole days are not shown
    int icons;
  };
  for (const Case& c : {
           Case{UpfrontFSPrefab::kWatchAdsS, 0s, 4, "Get +4 min", "00:04:00", 4},
           Case{UpfrontFSPrefab::kWatchAdsM, 100s, 8, "Get +1 hour", "01:01:40", 20},
           Case{UpfrontFSPrefab::kWatchAdsL, 12h, 12, "Get All Day!", "00:00:00", 40},
       }) {
    SCOPED_TRACE(c.button);
    Begin(c.left);
    ASSERT_TRUE(Panel().IsOpened());
    ASSERT_TRUE(Shown(Panel().buttonsRoot));
    const int before = AdsShown();

    Click(ButtonNamed(c.button));
    EXPECT_EQ(Panel().rewardText.Get()->Text(), c.reward);
    EXPECT_EQ(Counter(), "0/" + std::to_string(c.ads) + " Ads Watched");
    EXPECT_FALSE(Shown(Panel().buttonsRoot));
    EXPECT_TRUE(Shown(Panel().adsWatchedRoot));
    SitThroughAd();
    EXPECT_EQ(Counter(), "1/" + std::to_string(c.ads) + " Ads Watched");
    Click(ButtonNamed(UpfrontFSPrefab::kNextAd));
    WatchTheRest();

    EXPECT_EQ(AdsShown() - before, c.ads);
    EXPECT_EQ(Timer(), c.timer);
    EXPECT_EQ(Icons(), c.icons);
    EXPECT_TRUE(Shown(Panel().buttonsRoot));
    EXPECT_FALSE(Shown(Panel().adsWatchedRoot));
    EXPECT_EQ(Panel().CurrentWatchedAds(), 0);
    // Kept at once, from now.
    const int granted = static_cast<int>(c.left.count()) + Panel().BonusNoAdsSeconds();
    EXPECT_EQ(DateTimeBinary::Decode(
                  GetScene().Settings().GetString(InterstitialUtility::NoAdsTimeKey, "")),
              DateTimeBinary::Ticks(utcNow) + granted * DateTimeBinary::kTicksPerSecond);

    utcNow += 1s;
    Step(2);
    EXPECT_NE(Timer(), c.timer);  // it counts down
    Simulate(2.0);
    EXPECT_EQ(Icons(), 0);  // flown into the timer and gone
  }
  // One second after the whole day shown as 00:00:00.
  EXPECT_EQ(Timer(), "23:59:59");
}

TEST_F(UpfrontFSPanelTest, AnAdCountsOnlyOnceTheSdkCallsBackAndTheNextWaitsForTheTap) {
  Begin(0s);
  Click(ButtonNamed(UpfrontFSPrefab::kWatchAdsS));
  // No ad is ready yet: the loading view is up until one is, then the ad plays.
  EXPECT_TRUE(Shown(Panel().loadingScreen));
  ASSERT_TRUE(RunUntil([] { return Sdk().Showing(); }, kAdLoadSeconds + 1.0));
  EXPECT_FALSE(Shown(Panel().loadingScreen));
  Simulate(kAdSeconds - 0.5);
  ASSERT_TRUE(Sdk().Showing());
  EXPECT_EQ(Panel().CurrentWatchedAds(), 0);
  EXPECT_EQ(Counter(), "0/4 Ads Watched");

  Sdk().CloseAd();  // the viewer closes it; the SDK calls back
  Step();
  EXPECT_EQ(Panel().CurrentWatchedAds(), 1);
  EXPECT_EQ(Counter(), "1/4 Ads Watched");

  Simulate(kAdLoadSeconds * 3);  // ready again, but nobody asked
  EXPECT_FALSE(Sdk().Showing());
  EXPECT_EQ(AdsShown(), 1);
  Click(ButtonNamed(UpfrontFSPrefab::kNextAd));
  EXPECT_TRUE(Sdk().Showing());
}

TEST_F(UpfrontFSPanelTest, ASeriesLeftForALevelGoesOnWhenTheWaitingScreenComesBack) {
  Begin(1000s);  // no interstitial of the level's own gets in the way
  Click(ButtonNamed(UpfrontFSPrefab::kWatchAdsM));
  SitThroughAd();
  for (int i = 0; i < 2; ++i) {
    Click(ButtonNamed(UpfrontFSPrefab::kNextAd));
    SitThroughAd();
  }
  ASSERT_EQ(Counter(), "3/8 Ads Watched");

  Touch();  // the level starts, and the offer goes with the waiting screen
  ASSERT_TRUE(Manager().IsPlaying());
  ASSERT_TRUE(RunUntil([] { return Panel().IsClosed(); }, 2.0));
  Manager().WinLevel();
  ASSERT_TRUE(RunUntil([] { return Screen<WinPanel>().IsOpened(); }, 3.0));
  Screen<WinPanel>().OnCloseClick();
  ASSERT_TRUE(RunUntil([] { return Panel().IsOpened(); }, 3.0));

  EXPECT_EQ(Counter(), "3/8 Ads Watched");
  EXPECT_TRUE(Shown(Panel().adsWatchedRoot));
  EXPECT_FALSE(Shown(Panel().buttonsRoot));
  const int before = AdsShown();
  Simulate(kAdLoadSeconds * 3);
  EXPECT_EQ(AdsShown(), before);  // waits for the tap
  Click(ButtonNamed(UpfrontFSPrefab::kNextAd));
  WatchTheRest();
  EXPECT_EQ(AdsShown() - before, 5);
  EXPECT_EQ(Timer(), "01:16:40");  // 1000 s left, and the hour
}

TEST_F(UpfrontFSPanelTest, EveryCohortChangeOpensItWhileTheLevelWaitsAndClosesItOutsideItsCohort) {
  struct Case {
    const char* name;
    bool upfront;
    bool playing;
    bool open;
  };
  for (const Case& c : {Case{"in the cohort, waiting", true, false, true},
                        Case{"in the cohort, playing", true, true, false},
                        Case{"outside it, waiting", false, false, false}}) {
    SCOPED_TRACE(c.name);
    Begin(0s, false);
    EXPECT_TRUE(Panel().IsClosed());  // it opened with the waiting screen and closed itself
    EXPECT_TRUE(Screen<StartPanel>().IsOpened());
    if (c.playing) Touch();
    Switches().UpfrontFS = !c.upfront;
    ABTestsManager::Instance()->CohortChangeEnd.Raise();
    Step(30);
    Switches().UpfrontFS = c.upfront;
    ABTestsManager::Instance()->CohortChangeEnd.Raise();
    Step(30);
    EXPECT_EQ(Panel().IsOpened(), c.open);
    EXPECT_EQ(Panel().IsClosed(), !c.open);
  }
}

}  // namespace
