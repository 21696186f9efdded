/*
 * Checks that a cohort change sends the interstitial pacing of the active switches to the
 * publisher SDK. The setter component listens for the end of a cohort change; the tests raise that
 * event by hand or run a whole change, then read the conditions back from the SDK's events file
 * through Sent.
 */
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "experiments/ExperimentsFixture.h"
#include "monetisation/AdRequests.h"
#include "monetisation/AddFrequencySetter.h"

namespace {

using experiments_testing::ExperimentsFixture;
using monetisation_testing::SdkEvents;

class PacingConditionsTest : public ExperimentsFixture {
 protected:
  // Rebuilds the conditions by position, so the order here must match the struct: delay before the
  // first, delay between, games between, delay after a rewarded ad.
  std::vector<engine::InterstitialConditions> Sent(const engine::PublisherSdk& sdk) {
    std::vector<engine::InterstitialConditions> sent;
    for (const auto& e : SdkEvents(sdk, "interstitial_conditions")) {
      sent.push_back({e.at("delay_before_first").get<int>(), e.at("delay_between").get<int>(),
                      e.at("max_games_between").get<int>(),
                      e.at("delay_after_rewarded").get<int>()});
    }
    return sent;
  }
};

TEST_F(PacingConditionsTest, EachCohortChangeEndSendsThePacingOfTheSwitchesOn) {
  // Default values, expected when neither switch is on and nothing is sent.
  const engine::InterstitialConditions sdkOwn;
  const engine::InterstitialConditions slow{60, 30, 3, -1};
  const engine::InterstitialConditions fast{30, 30, 3, -1};
  struct Case {
    const char* name;
    bool slowOn;
    bool fastOn;
    std::vector<engine::InterstitialConditions> sent;  // fast last: it holds
  };
  // With both switches on, two sets are sent and the later one stays in force, so the first delay
  // ends at 30 and not 60.
  const std::vector<Case> cases = {
      {"neither", false, false, {}},
      {"slow", true, false, {slow}},
      {"fast", false, true, {fast}},
      {"both", true, true, {slow, fast}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    // The events file outlives a run; each case reads its own.
    std::filesystem::remove(DataDir() / engine::PublisherSdk::kEventsFileName);
    Boot("Control");
    engine::PublisherSdk& sdk = *engine::PublisherSdk::Of(GetScene());
    Create("Pacing").AddComponent<AddFrequencySetter>();
    // Set after Boot and before the event, because the setter reads the switches when the event is
    // raised.
    Settings().UseSlowFS = c.slowOn;
    Settings().UseFastFS = c.fastOn;
    Manager().CohortChangeEnd.Raise();
    EXPECT_EQ(Sent(sdk), c.sent);
    EXPECT_EQ(sdk.InterstitialAdsDisplayConditions(), c.sent.empty() ? sdkOwn : c.sent.back());
    Manager().CohortChangeEnd.Raise();  // sent again on every change
    // Nothing is skipped as unchanged: one set becomes two events, two become four, and none stays
    // none.
    EXPECT_EQ(Sent(sdk).size(), 2 * c.sent.size());
  }
}

// Here the switch comes from the cohort's name through a full change, so the test also covers the
// order: the switches must be set before the pacing is sent.
TEST_F(PacingConditionsTest, AFullCohortChangeReachesTheSdk) {
  Boot("SlowFS");
  engine::PublisherSdk& sdk = *engine::PublisherSdk::Of(GetScene());
  Create("Pacing").AddComponent<AddFrequencySetter>();
  Manager().NotifyCohortChange();
  ASSERT_TRUE(Settings().UseSlowFS);
  ASSERT_FALSE(Sent(sdk).empty());
  EXPECT_EQ(Sent(sdk).front(), (engine::InterstitialConditions{60, 30, 3, -1}));
}

}  // namespace
