// The simulated player at the ad-free time offer of the waiting screen: by its own draw it
// declines, watches a series to its end (tapping for each next ad), or walks away before the end.

#include <chrono>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "app/SimulatedPlayer.h"
#include "experiments/ABTestsManager.h"
#include "monetisation/InterstitialUtility.h"
#include "platform/scene/SceneObject.h"
#include "screens/ScreensFixture.h"
#include "screens/UpfrontFSPanel.h"

namespace {

using screens_testing::ScreensFixture;

class AdFreeOfferPlayerTest : public ScreensFixture {
 protected:
  // The wall clock stands still: the time granted is read exactly.
  static constexpr engine::UtcTime kUtcNow{std::chrono::hours(500000)};

  enum class Outcome { Declined, Watched, WalkedAway };

  struct Visit {
    Outcome outcome = Outcome::Declined;
    int target = 0;   // ads of the offer it took
    int watched = 0;  // ads it sat through
    int secondsAdded = 0;
  };

  // One visit of the waiting screen, with no level to start: what the player did about the offer.
  Visit PlayVisit(int seed) {
    Fresh();
    AddSystems(0, false, 1.0);
    GetScene().GetClock().SetUtcSource([] { return kUtcNow; });
    Create("Cohorts").AddComponent<ABTestsManager>();
    InterstitialUtility& clock = Create("Pacing").AddComponent<InterstitialUtility>();
    Switches().UpfrontFS = true;
    BuildScreens();
    const int before = clock.SecondsRemaining();
    Create("Simulated Player").AddComponent<SimulatedPlayer>().Configure({.seed = seed});
    UpfrontFSPanel& panel = Screen<UpfrontFSPanel>();

    Visit visit;
    if (!RunUntil([&] { return panel.SeriesRunning(); }, 3.0)) return visit;
    visit.target = panel.TargetWatchedAds();
    // A series left alone: no ad on screen, none loading, and nobody asking for the next.
    double idleSince = -1;
    const bool walkedAway = RunUntil(
        [&] {
          if (!panel.SeriesRunning()) return true;
          const bool idle = !Sdk().Showing() && !panel.WatchNext() &&
                            !panel.loadingScreen.Get()->ActiveInHierarchy();
          if (!idle) idleSince = -1;
          if (idle && idleSince < 0) idleSince = Now();
          return idle && Now() - idleSince > 3.0;
        },
        90.0);
    EXPECT_TRUE(walkedAway) << "seed " << seed << ": the series neither ended nor stopped";
    visit.outcome = panel.SeriesRunning() ? Outcome::WalkedAway : Outcome::Watched;
    visit.watched = panel.SeriesRunning() ? panel.CurrentWatchedAds() : visit.target;
    visit.secondsAdded = clock.SecondsRemaining() - before;
    return visit;
  }
};

TEST_F(AdFreeOfferPlayerTest, ItDeclinesWatchesToTheEndOrWalksAwayMostlyForTheSmallOffer) {
  std::map<Outcome, int> outcomes;
  std::map<int, int> offersTaken;  // by their ads
  for (int seed = 1; seed <= 16; ++seed) {
    SCOPED_TRACE(seed);
    const Visit visit = PlayVisit(seed);
    ++outcomes[visit.outcome];
    if (visit.outcome == Outcome::Declined) continue;
    ++offersTaken[visit.target];
    if (visit.outcome == Outcome::Watched) {
      const int granted = visit.target == 4 ? 240 : visit.target == 8 ? 3600 : 43200;
      EXPECT_EQ(visit.secondsAdded, granted);
    } else {
      EXPECT_GE(visit.watched, 1);
      EXPECT_LT(visit.watched, visit.target);
      EXPECT_EQ(visit.secondsAdded, 0);  // nothing granted before the end
    }
  }
  EXPECT_GT(outcomes[Outcome::Declined], 0);
  EXPECT_GT(outcomes[Outcome::Watched], 0);
  EXPECT_GT(outcomes[Outcome::WalkedAway], 0);
  EXPECT_GT(offersTaken[4], offersTaken[8] + offersTaken[12]);
}

}  // namespace
