/*
 * Replays a short past into InterstitialPacing and checks whether an interstitial would be refused
 * at a given second. Each row of kCases holds the conditions, the past and the expected answer,
 * and runs as a named test of its own. Times are plain numbers passed in, so nothing waits.
 */
#include <gtest/gtest.h>

#include "platform/sdk/InterstitialPacing.h"

namespace {

using engine::InterstitialConditions;
using engine::InterstitialPacing;

// What happened before the request, in session seconds.
struct Past {
  double interstitialClosed = -1;  // -1: none yet
  int gamesAfterIt = 0;
  double rewardedClosed = -1;
};

struct PacingCase {
  const char* what;
  InterstitialConditions conditions;  // before first, between, games, after rewarded
  Past past;
  double now;
  bool allowed;
};

// With a close at 40 and a delay of 30, 69.9 is refused and 70.0 allowed, so the limit itself
// counts as on time. In the last row the interstitial side is satisfied, but the rewarded one
// closed at 50 and 50 + 20 = 70 is later than 60.
const PacingCase kCases[] = {
    {"first: too early", {30, 30, 3, -1}, {}, 29.9, false},
    {"first: on time", {30, 30, 3, -1}, {}, 30.0, true},
    {"first: no delay", {0, 30, 3, -1}, {}, 0.0, true},
    {"first: games do not shorten it", {60, 30, 3, -1}, {-1, 5}, 59.0, false},
    {"between: too soon", {30, 30, 3, -1}, {40, 0}, 69.9, false},
    {"between: on time", {30, 30, 3, -1}, {40, 0}, 70.0, true},
    {"between: enough games", {30, 30, 3, -1}, {40, 3}, 41.0, true},
    {"between: one game short", {30, 30, 3, -1}, {40, 2}, 41.0, false},
    {"between: games do not count at 0", {30, 30, 0, -1}, {40, 50}, 41.0, false},
    {"between: no delay", {30, 0, 3, -1}, {40, 0}, 40.0, true},
    {"between: first delay spent", {300, 30, 3, -1}, {40, 0}, 80.0, true},
    {"rewarded: too soon", {0, 0, 0, 20}, {-1, 0, 10}, 29.9, false},
    {"rewarded: on time", {0, 0, 0, 20}, {-1, 0, 10}, 30.0, true},
    {"rewarded: -1 means none", {0, 0, 0, -1}, {-1, 0, 10}, 10.0, true},
    {"rewarded: none watched", {0, 0, 0, 20}, {}, 1.0, true},
    {"rewarded: also after interstitials", {0, 30, 3, 20}, {5, 9, 50}, 60.0, false},
};

class InterstitialPacingTest : public ::testing::TestWithParam<PacingCase> {};

TEST_P(InterstitialPacingTest, AllowsOnlyWhenEveryConditionHolds) {
  const PacingCase& c = GetParam();
  InterstitialPacing pacing;
  pacing.SetConditions(c.conditions);
  for (int i = 0; i < 4; ++i)
    pacing.GameFinished();  // games before the last interstitial never count
  // Closing an interstitial starts the count of games again, so this has to come between the two
  // loops.
  if (c.past.interstitialClosed >= 0) pacing.InterstitialClosed(c.past.interstitialClosed);
  for (int i = 0; i < c.past.gamesAfterIt; ++i)
    pacing.GameFinished();
  if (c.past.rewardedClosed >= 0) pacing.RewardedClosed(c.past.rewardedClosed);
  // An empty result means allowed; otherwise it holds the reason, which the failure message
  // prints.
  const auto refusal = pacing.Refusal(c.now);
  EXPECT_EQ(!refusal.has_value(), c.allowed) << c.what << ": " << refusal.value_or("allowed");
}

INSTANTIATE_TEST_SUITE_P(Cases, InterstitialPacingTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<PacingCase>& param) {
                           // Test names may hold only letters and digits here and must be unique,
                           // so "first: on time" becomes "firstontime" and two rows must not
                           // differ in punctuation alone.
                           std::string name;
                           for (const char* p = param.param.what; *p; ++p) {
                             if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                           }
                           return name;
                         });

}  // namespace
