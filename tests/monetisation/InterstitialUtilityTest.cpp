/*
 * Checks the text form of UTC times and the ad-free clock built on it. DateTimeBinary turns a time
 * into ticks, and ticks into text that also carries a kind. InterstitialUtility stores the end of
 * the ad-free time in that form and asks for interstitials only after it has passed. The tests own
 * the wall clock through utcNow: moving it lets time pass without frames, and NewRun restarts the
 * scene while the stored settings and utcNow carry on.
 */
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "experiments/ABSettings.h"
#include "monetisation/AdRequests.h"
#include "monetisation/DateTimeBinary.h"
#include "monetisation/InterstitialUtility.h"
#include "platform/log/Log.h"
#include "platform/storage/SettingsStore.h"
#include "support/SceneFixture.h"

namespace {

using namespace std::chrono_literals;
using monetisation_testing::InstallStrictSdk;
using monetisation_testing::InterstitialRequests;
using monetisation_testing::Requests;

constexpr std::int64_t kSecond = DateTimeBinary::kTicksPerSecond;
// The kind sits in the two bits above the ticks, and UTC is kind 1. For the year 2000 that is
// 4611686018427387904 + 630822816000000000 = 5242508834427387904, the text expected below.
constexpr std::int64_t kUtcBit = std::int64_t{1} << 62;

TEST(DateTimeBinaryTest, TicksCountFromYearOneAndTheTextCarriesTheUtcKind) {
  const engine::UtcTime y2000 = std::chrono::sys_days{std::chrono::year{2000} / 1 / 1};
  EXPECT_EQ(DateTimeBinary::Ticks(y2000), 630'822'816'000'000'000);
  EXPECT_EQ(DateTimeBinary::Encode(630'822'816'000'000'000), "5242508834427387904");
  EXPECT_EQ(DateTimeBinary::Decode("5242508834427387904"), 630'822'816'000'000'000);

  // A tick is 100 ns, so 12345678 ms gives 123456780000 ticks and 300 ns gives 3 more. The last
  // digits show that nothing is rounded to milliseconds.
  const engine::UtcTime moment = y2000 + 12345678ms + 300ns;
  const std::int64_t ticks = DateTimeBinary::Ticks(moment);
  EXPECT_EQ(ticks, 630'822'816'000'000'000 + 123'456'780'003);
  EXPECT_EQ(DateTimeBinary::Decode(DateTimeBinary::Encode(ticks)), ticks);
}

TEST(DateTimeBinaryTest, TextThatIsNotAUtcDateTimeDecodesToNothing) {
  const std::int64_t ticks = 630'822'816'000'000'000;
  // Decoding is strict: the whole text must be one number with the UTC kind and ticks within the
  // calendar. Kind 2 sets the sign bit, so its text is a negative number; the shift is done
  // unsigned and then cast.
  const std::vector<std::string> broken = {
      "",
      "soon",
      "5242508834427387904x",
      " 5242508834427387904",
      "5242508834.5",
      "99999999999999999999",                    // beyond 64 bits
      std::to_string(ticks),                     // kind 0: unspecified
      std::to_string(static_cast<std::int64_t>(  // kind 2: local time
          static_cast<std::uint64_t>(ticks) | (std::uint64_t{2} << 62))),
      std::to_string(kUtcBit + DateTimeBinary::kMaxTicks + 1),  // past the calendar's end
  };
  for (const auto& text : broken) {
    SCOPED_TRACE(text);
    EXPECT_EQ(DateTimeBinary::Decode(text), std::nullopt);
  }
}

class InterstitialUtilityTest : public testing_support::SceneFixture {
 protected:
  InterstitialUtilityTest() { UseClock(); }

  // The lambda reads utcNow on every call, so a test moves the clock just by changing the member.
  // A restarted scene has a new clock, so NewRun has to install the source again.
  void UseClock() {
    GetScene().GetClock().SetUtcSource([this] { return utcNow; });
  }
  void NewRun() {
    Restart();
    UseClock();
  }
  InterstitialUtility& AddUtility() { return Create("Ads").AddComponent<InterstitialUtility>(); }
  void StoreFinishIn(std::chrono::milliseconds fromNow) {
    GetScene().Settings().SetString(
        InterstitialUtility::NoAdsTimeKey,
        DateTimeBinary::Encode(DateTimeBinary::Ticks(utcNow + fromNow)));
  }
  // The default text does not decode, so a missing key and a damaged value both come back as
  // nullopt.
  std::optional<std::int64_t> StoredTicks() {
    return DateTimeBinary::Decode(
        GetScene().Settings().GetString(InterstitialUtility::NoAdsTimeKey, "none"));
  }

  engine::UtcTime utcNow = std::chrono::sys_days{std::chrono::year{2026} / 3 / 14} + 9h;
};

TEST_F(InterstitialUtilityTest, AddedTimeStartsFromTheEndOfWhatIsLeft) {
  struct Case {
    const char* name;
    std::optional<std::chrono::milliseconds> storedFinish;  // from now; none: a first run
    int add;
    int expected;
  };
  // A first run starts with 30 s, so adding 60 gives 90. Time left is counted in whole seconds:
  // 500 ms counts as 0, and adding 10 gives 10 from now, not 10.5. A finish in the past also
  // counts as 0 and is not subtracted.
  const std::vector<Case> cases = {
      {"100 s left", 100s, 240, 340},
      {"finish in the past", -500s, 60, 60},
      {"first run", std::nullopt, 60, 90},
      {"half a second left counts as none", 500ms, 10, 10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    NewRun();
    // The settings survive a restart, so a first run has to be made by deleting what the previous
    // case stored.
    if (c.storedFinish)
      StoreFinishIn(*c.storedFinish);
    else
      GetScene().Settings().DeleteKey(InterstitialUtility::NoAdsTimeKey);
    InterstitialUtility& utility = AddUtility();
    utility.AddNoAdsTime(c.add);
    EXPECT_EQ(utility.SecondsRemaining(), c.expected);
    // Stored at once, as ticks from now.
    EXPECT_EQ(StoredTicks(), DateTimeBinary::Ticks(utcNow) + c.expected * kSecond);
  }
}

// Traced: 30 + 300 = 330, less 100 is 230, less 200 while closed is 30. After 31 s more the result
// is 0, not -1.
TEST_F(InterstitialUtilityTest, TheClockRunsOnInWallClockTimeAcrossRuns) {
  InterstitialUtility& first = AddUtility();
  EXPECT_EQ(first.SecondsRemaining(), InterstitialUtility::kFirstRunSeconds);
  first.AddNoAdsTime(300);  // 330 s
  utcNow += 100s;
  EXPECT_EQ(first.SecondsRemaining(), 230);

  NewRun();  // closed for a while
  utcNow += 200s;
  EXPECT_EQ(AddUtility().SecondsRemaining(), 30);
  utcNow += 31s;
  EXPECT_EQ(InterstitialUtility::Instance()->SecondsRemaining(), 0);
}

// Reading the clock replaces the broken text with a first run in memory, and quitting writes that
// back. Since utcNow does not move, the stored end is exactly 30 s from now.
TEST_F(InterstitialUtilityTest, QuittingStoresTheClockThatWasRead) {
  GetScene().Settings().SetString(InterstitialUtility::NoAdsTimeKey, "broken");
  InterstitialUtility& utility = AddUtility();
  {
    engine::ScopedLogCapture log;
    EXPECT_EQ(utility.SecondsRemaining(), InterstitialUtility::kFirstRunSeconds);
  }
  Quit();
  EXPECT_EQ(StoredTicks(),
            DateTimeBinary::Ticks(utcNow) + InterstitialUtility::kFirstRunSeconds * kSecond);
}

TEST_F(InterstitialUtilityTest, AStoredValueThatIsNotAUtcDateTimeReadsAsAFirstRun) {
  // Most rows are built on an end 100 s away, so a text accepted by mistake would read as 100
  // instead of the 30 of a first run.
  const std::int64_t in100s = DateTimeBinary::Ticks(utcNow) + 100 * kSecond;
  struct Case {
    const char* name;
    std::string text;
  };
  const std::vector<Case> cases = {
      {"not a number", "tomorrow"},
      {"trailing text", DateTimeBinary::Encode(in100s) + "!"},
      {"beyond 64 bits", "123456789012345678901234"},
      {"kind unspecified", std::to_string(in100s)},
      {"kind local", std::to_string(static_cast<std::int64_t>(static_cast<std::uint64_t>(in100s) |
                                                              (std::uint64_t{2} << 62)))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    NewRun();
    GetScene().Settings().SetString(InterstitialUtility::NoAdsTimeKey, c.text);
    engine::ScopedLogCapture log;
    InterstitialUtility& utility = AddUtility();
    EXPECT_EQ(utility.SecondsRemaining(), InterstitialUtility::kFirstRunSeconds);
    EXPECT_TRUE(log.Contains("NoAdsTimeKey"));
    utility.AddNoAdsTime(10);
    EXPECT_EQ(utility.SecondsRemaining(), InterstitialUtility::kFirstRunSeconds + 10);
  }

  NewRun();  // stored as an integer by something else: the store gives the default text
  GetScene().Settings().SetInt(InterstitialUtility::NoAdsTimeKey, 7);
  EXPECT_EQ(AddUtility().SecondsRemaining(), InterstitialUtility::kFirstRunSeconds);
}

// An accepted -20 would leave 10 s; the clock must still read 30 and something must be logged.
TEST_F(InterstitialUtilityTest, ANegativeExtensionIsRefused) {
  InterstitialUtility& utility = AddUtility();
  engine::ScopedLogCapture log;
  utility.AddNoAdsTime(-20);
  EXPECT_EQ(utility.SecondsRemaining(), InterstitialUtility::kFirstRunSeconds);
  EXPECT_FALSE(log.Lines().empty());
}

// After 29 s one second is left and nothing is asked; at exactly 30 s the time is over and the
// first request goes out, paced, so the strict SDK refuses it. Adding 5 s closes the gate again
// and the total stays at 1.
TEST_F(InterstitialUtilityTest, AsksForAnInterstitialUnderPacingOnlyOnceTheAdFreeTimeIsOver) {
  engine::PublisherSdk& sdk = InstallStrictSdk(GetScene(), DataDir());
  InterstitialUtility& utility = AddUtility();
  Step();
  utility.ShowInterstitial();
  utcNow += 29s;
  utility.ShowInterstitial();
  EXPECT_EQ(InterstitialRequests(sdk), (Requests{0, 0}));
  utcNow += 1s;
  utility.ShowInterstitial();
  EXPECT_EQ(InterstitialRequests(sdk), (Requests{1, 0}));

  utility.AddNoAdsTime(5);
  utility.ShowInterstitial();
  EXPECT_EQ(InterstitialRequests(sdk), (Requests{1, 0}));
}

}  // namespace
