/*
 * Checks when a passed hoop and a won race ask the publisher SDK for an interstitial, depending on
 * the cohort switches and the ad-free time left. The strict SDK refuses paced requests and shows
 * unpaced ones, so its events file tells the two apart and Asked returns the totals as {paced,
 * unpaced}. A case renews the scene, sets switches and ad-free time, and only then creates the
 * objects under test, because the triggers decide early and ignore later changes.
 */
#include <chrono>
#include <filesystem>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "gameplay/PlayerStateBehaviour.h"
#include "gameplay/RaceFixture.h"
#include "monetisation/AdRequests.h"
#include "monetisation/DateTimeBinary.h"
#include "monetisation/HoopAdTrigger.h"
#include "monetisation/InterstitialUtility.h"
#include "monetisation/WinAdTrigger.h"
#include "platform/storage/SettingsStore.h"

namespace {

using monetisation_testing::InstallStrictSdk;
using monetisation_testing::InterstitialRequests;
using monetisation_testing::Requests;

// The race's scene with the strict SDK and the ad-free clock.
class AdTriggersTest : public race_testing::RaceFixture {
 protected:
  AdTriggersTest() { AddAds(); }

  // Removing the file after the scene is renewed and before the new SDK is installed makes the
  // totals start at {0, 0}. AddAds also replaces the sdk pointer, which belonged to the previous
  // scene.
  void FreshWithAds() {
    Fresh();
    // The events file outlives a run; each case reads its own.
    std::filesystem::remove(DataDir() / engine::PublisherSdk::kEventsFileName);
    AddAds();
  }
  void AddAds() {
    sdk = &InstallStrictSdk(GetScene(), DataDir());
    Create("Ads").AddComponent<InterstitialUtility>();
  }
  // The ad-free time ends this long from now (negative: ended).
  void SetAdFreeSeconds(int seconds) {
    // The cases store this after AddAds has created the utility, so they rely on the utility not
    // having read the key at creation. A value of -1 stores a moment one second ago, which counts
    // as no time left.
    const std::int64_t now = DateTimeBinary::Ticks(engine::Time::UtcNow());
    GetScene().Settings().SetString(
        InterstitialUtility::NoAdsTimeKey,
        DateTimeBinary::Encode(now + seconds * DateTimeBinary::kTicksPerSecond));
  }
  Requests Asked() const { return InterstitialRequests(*sdk); }

  engine::PublisherSdk* sdk = nullptr;
};

// The case tables fill this by position, so a field added anywhere but at the end shifts the
// values in the rows.
struct Cohort {
  const char* name;
  bool fastFS = false;
  bool combineContent = false;
  bool upfrontFS = false;
  bool autoLaunch = false;
  std::optional<int> adFreeSeconds;  // stored before the level; none: a first run
};

void Apply(ABSettings& s, const Cohort& c) {
  s.UseFastFS = c.fastFS;
  s.CombineContent = c.combineContent;
  s.UpfrontFS = c.upfrontFS;
  s.UseFSAutoLaunch = c.autoLaunch;
}

TEST_F(AdTriggersTest, APassedHoopOfTheUserAsksForAnInterstitialInTheFastCohort) {
  struct Case {
    Cohort cohort;
    Requests atOnce;
    Requests afterDelay;
  };
  // Both columns are totals since the case began: {1, 0} twice means one request, not a second one
  // after the delay. Combined content only postpones the fast cohort's request, so that row goes
  // from {0, 0} to {1, 0}, and without the fast switch it asks for nothing.
  const std::vector<Case> cases = {
      {{"control", false, false, false, false, std::nullopt}, {0, 0}, {0, 0}},
      {{"fast", true, false, false, false, std::nullopt}, {1, 0}, {1, 0}},
      {{"fast, combined content", true, true, false, false, std::nullopt}, {0, 0}, {1, 0}},
      {{"fast, upfront, ad-free time left", true, false, true, false, 100}, {0, 0}, {0, 0}},
      {{"fast, upfront, ad-free time over", true, false, true, false, -1}, {1, 0}, {1, 0}},
      {{"combined content without fast", false, true, false, false, std::nullopt}, {0, 0}, {0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cohort.name);
    FreshWithAds();
    Apply(Switches(), c.cohort);
    if (c.cohort.adFreeSeconds) SetAdFreeSeconds(*c.cohort.adFreeSeconds);
    Level& level = BuildLevel();
    ASSERT_GE(level.Lanes().size(), 2u);
    // Every hoop of the level carries its trigger.
    ASSERT_EQ(GetScene().FindAll<HoopAdTrigger>().size(), GetScene().FindAll<HoopBase>().size());
    Step();  // the triggers' first frame decides
    Manager().StartLevel();

    // Every bot's hoop first: none of them ever asks.
    for (const auto& lane : level.Lanes()) {
      if (!lane->IsUserLane()) HoopOf(*lane->LaneParts().at(0)).ManualTrigger();
    }
    Step(30);
    EXPECT_EQ(Asked(), (Requests{0, 0}));

    HoopOf(*UserLane(level).LaneParts().at(0)).ManualTrigger();
    EXPECT_EQ(Asked(), c.atOnce);
    // The extra 0.05 s puts the check past the delay instead of on its edge.
    Simulate(HoopAdTrigger::kCombineContentDelay + 0.05);
    EXPECT_EQ(Asked(), c.afterDelay);
  }
}

// The hoop's trigger made its choice in the frame before the switch was turned on, so even the
// user's hoop stays silent.
TEST_F(AdTriggersTest, ASwitchTurnedOnAfterTheFirstFrameDoesNotArmAHoop) {
  Level& level = BuildLevel();
  Step();
  Switches().UseFastFS = true;
  Manager().StartLevel();
  HoopOf(*UserLane(level).LaneParts().at(0)).ManualTrigger();
  Step(30);
  EXPECT_EQ(Asked(), (Requests{0, 0}));
}

TEST_F(AdTriggersTest, AWinAsksForAnInterstitialPastThePacingInTheAutoLaunchCohort) {
  struct Case {
    Cohort cohort;
    Requests expected;
  };
  // Auto launch alone ignores the pacing, which gives {0, 1}. With the upfront switch as well, the
  // request waits for the ad-free time to end and then goes through the pacing, which gives {1,
  // 0}.
  const std::vector<Case> cases = {
      {{"control", false, false, false, false, std::nullopt}, {0, 0}},
      {{"auto launch", false, false, false, true, std::nullopt}, {0, 1}},
      {{"auto launch, upfront, ad-free time left", false, false, true, true, 100}, {0, 0}},
      {{"auto launch, upfront, ad-free time over", false, false, true, true, -1}, {1, 0}},
      {{"upfront without auto launch", false, false, true, false, -1}, {0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cohort.name);
    FreshWithAds();
    Apply(Switches(), c.cohort);
    if (c.cohort.adFreeSeconds) SetAdFreeSeconds(*c.cohort.adFreeSeconds);
    auto& player = Create("Player");
    auto& state = player.AddComponent<PlayerStateBehaviour>();
    player.AddComponent<WinAdTrigger>();
    Step();
    // The loss comes first to show that it asks for nothing and does not use up the request of the
    // win that follows.
    state.Lose();
    EXPECT_EQ(Asked(), (Requests{0, 0}));
    state.Win();
    EXPECT_EQ(Asked(), c.expected);
  }
}

// The hoop's trigger waits for its first frame, but this one has already decided when AddComponent
// returns: the switch is set before any frame runs and still comes too late.
TEST_F(AdTriggersTest, AWinTriggerDecidesWhenCreated) {
  auto& player = Create("Player");
  auto& state = player.AddComponent<PlayerStateBehaviour>();
  player.AddComponent<WinAdTrigger>();
  Switches().UseFSAutoLaunch = true;
  Step();
  state.Win();
  EXPECT_EQ(Asked(), (Requests{0, 0}));
}

}  // namespace
