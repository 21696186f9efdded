/*
 * Drives the publisher SDK's adverts, privacy prompt and event log inside a simulated scene, where
 * a test moves time on by calling Simulate or Step. A show request goes through readiness and
 * pacing, then holds the clock at scale 0 until the ad ends or is closed, and the callback reports
 * the outcome. The data directory is what two runs have in common: the prompt's once-per-install
 * rule and the appended events file are tested by starting a second run on the same path.
 */
#include <optional>

#include <gtest/gtest.h>

#include "SdkRun.h"
#include "platform/log/Log.h"
#include "support/TempDir.h"

namespace {

using engine::AdKind;
using sdk_testing::Config;
using sdk_testing::SdkRun;
using testing_support::TempDir;

// The SDK with its default timings: interstitials ready after 2 s and shown for 3 s, rewarded
// videos ready after 3 s and shown for 5 s.
class PublisherSdkAdsTest : public ::testing::Test {
 protected:
  PublisherSdkAdsTest() : run(Config(data.Path())) {}

  engine::PublisherSdk& Sdk() { return run.Sdk(); }
  engine::Clock& Clock() { return run.Scene().GetClock(); }
  // Waits until both kinds are ready.
  void Load() { run.Simulate(3.0); }

  // Must stay declared before run: members are built in this order, and run's constructor needs
  // the directory's path. Destruction goes the other way, so the run ends before the directory
  // object does.
  TempDir data;
  SdkRun run;
};

// Traces the loading timers. The interstitial is ready at 2 s and the rewarded video at 3 s. An
// interstitial shown at 3 s ends at 6 s, and its successor is ready at 8 s.
TEST_F(PublisherSdkAdsTest, EachKindIsReadyAFewSecondsAfterTheStartAndAfterEachShow) {
  EXPECT_FALSE(Sdk().IsInterstitialAvailable());
  EXPECT_FALSE(Sdk().IsRewardedVideoAvailable());
  run.Simulate(2.0);
  EXPECT_TRUE(Sdk().IsInterstitialAvailable());
  EXPECT_FALSE(Sdk().IsRewardedVideoAvailable());
  run.Simulate(1.0);
  EXPECT_TRUE(Sdk().IsRewardedVideoAvailable());

  // The callback may be empty, and true makes the request ignore pacing, so readiness alone
  // decides here.
  Sdk().ShowInterstitial({}, true);
  EXPECT_FALSE(Sdk().IsInterstitialAvailable());  // nothing else while one shows
  EXPECT_FALSE(Sdk().IsRewardedVideoAvailable());
  run.Simulate(3.0);
  EXPECT_FALSE(Sdk().Showing());
  EXPECT_FALSE(Sdk().IsInterstitialAvailable());  // the next one is loading
  // The rewarded video was hidden while the other ad showed but not used up, so it is available
  // again without a new load.
  EXPECT_TRUE(Sdk().IsRewardedVideoAvailable());
  run.Simulate(2.0);
  EXPECT_TRUE(Sdk().IsInterstitialAvailable());
}

TEST_F(PublisherSdkAdsTest, AnAdCoversAndPausesTheGameForItsRealSecondsThenGivesTheTimeBack) {
  Load();
  // A scale other than 1 proves that closing restores the earlier value instead of resetting it to
  // 1.
  Clock().SetTimeScale(0.5f);
  int closed = 0;
  Sdk().ShowInterstitial([&] { ++closed; }, true, "Win");
  ASSERT_TRUE(Sdk().Showing());
  EXPECT_EQ(Clock().TimeScale(), 0.0f);
  // Taken once the ad is up. At scale 0 a frame adds nothing to game time, which is why the later
  // comparison can be exact.
  const double gameTime = Clock().GameTime();

  run.Simulate(1.0);
  const auto ad = Sdk().CurrentAd();
  ASSERT_TRUE(ad.has_value());
  EXPECT_EQ(ad->kind, AdKind::Interstitial);
  EXPECT_EQ(ad->placement, "Win");
  // One of the 3 s has gone. The count runs in real seconds, since game time is stopped, and the
  // tolerance absorbs stepping in whole frames.
  EXPECT_NEAR(ad->secondsLeft, 2.0, 0.02);
  EXPECT_EQ(Clock().GameTime(), gameTime);  // the game stood still under the ad

  // This brings the ad to 2.9 s of its 3 s, so it must still be up; the next 0.1 s ends it.
  run.Simulate(1.9);
  EXPECT_TRUE(Sdk().Showing());
  EXPECT_EQ(closed, 0);
  run.Simulate(0.1);
  EXPECT_FALSE(Sdk().Showing());
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(Clock().TimeScale(), 0.5f);
  // Runs far past the end to show that the callback does not fire a second time and that game time
  // moves again.
  run.Simulate(10.0);
  EXPECT_EQ(closed, 1);
  EXPECT_GT(Clock().GameTime(), gameTime);
}

TEST_F(PublisherSdkAdsTest, AScaleTheGameSetWhileTheAdShowedIsLeftAlone) {
  Load();
  Sdk().ShowInterstitial({}, true);
  run.Simulate(1.0);
  // The ad had set the scale to 0. Because the game has changed it since, closing must not put the
  // earlier 1 back over the 0.25.
  Clock().SetTimeScale(0.25f);
  run.Simulate(3.0);
  EXPECT_FALSE(Sdk().Showing());
  EXPECT_EQ(Clock().TimeScale(), 0.25f);
}

TEST_F(PublisherSdkAdsTest, ClosingAnInterstitialEarlyStillReportsItClosed) {
  Load();
  int closed = 0;
  Sdk().ShowInterstitial([&] { ++closed; }, true);
  run.Simulate(1.0);
  Sdk().CloseAd();
  // No step runs between CloseAd and this check, so an interstitial's callback has to be called
  // from within CloseAd.
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(Sdk().Showing());
  EXPECT_EQ(Clock().TimeScale(), 1.0f);
  Sdk().CloseAd();  // nothing showing: nothing happens
  // Passes the moment the ad would have ended by itself, 2 s later, so a leftover timer would show
  // up as a second callback.
  run.Simulate(5.0);
  EXPECT_EQ(closed, 1);
}

TEST_F(PublisherSdkAdsTest, PacingRefusesSilentlyUnlessTheRequestIgnoresIt) {
  Load();
  Sdk().SetInterstitialAdsDisplayConditions(30, 30, 3, -1);
  int closed = 0;
  // An interstitial is ready after Load, so it is pacing and not loading that refuses this
  // request. A refused interstitial does not call its callback.
  Sdk().ShowInterstitial([&] { ++closed; });
  EXPECT_FALSE(Sdk().Showing());  // only 3 s into the session
  run.Simulate(10.0);
  EXPECT_EQ(closed, 0);

  Sdk().ShowInterstitial([&] { ++closed; }, true);
  EXPECT_TRUE(Sdk().Showing());
  // Covers 3 s of showing and 2 s of loading the next one, so the refusal that follows again comes
  // from pacing.
  run.Simulate(5.0);
  EXPECT_EQ(closed, 1);

  // Three finished games allow the next one before 30 s have passed.
  Sdk().ShowInterstitial();
  EXPECT_FALSE(Sdk().Showing());
  // No time passes in this loop, so the finished games alone must lift the refusal.
  for (int i = 0; i < 3; ++i)
    Sdk().OnGameFinished(true, 10.0f, "1");
  Sdk().ShowInterstitial();
  EXPECT_TRUE(Sdk().Showing());
}

// How a rewarded video ends, and what its callback must say.
struct RewardedCase {
  // Also becomes part of the generated test name, so it must be unique and hold only characters
  // that GoogleTest accepts there.
  const char* what;
  std::function<void(SdkRun&)> before;  // just before the request
  std::function<void(SdkRun&)> during;  // right after it
  // The value the callback must receive: true only if the video ran to its end.
  bool completed;
};

class RewardedVideoTest : public ::testing::TestWithParam<RewardedCase> {};

TEST_P(RewardedVideoTest, CallsBackExactlyOnceAndTrueOnlyWhenWatchedToTheEnd) {
  const RewardedCase& c = GetParam();
  SdkRun run(Config({}));
  run.Simulate(3.0);
  // An empty std::function tests as false. Calling it would throw, so cases without a hook leave
  // it empty and are skipped here.
  if (c.before) c.before(run);
  // Collecting the answers in a list lets one comparison check both how many came and what they
  // said.
  std::vector<bool> answers;
  run.Sdk().ShowRewardedVideo([&](bool completed) { answers.push_back(completed); }, "Freeze");
  EXPECT_TRUE(answers.empty()) << "never inside the call";
  if (c.during) c.during(run);
  // Outlasts a full 5 s video and its reload, so a late or repeated answer would be caught.
  run.Simulate(20.0);
  // The braces make a list of one element; parentheses would read the bool as a length.
  EXPECT_EQ(answers, std::vector<bool>{c.completed}) << c.what;
  EXPECT_FALSE(run.Sdk().Showing());
  EXPECT_EQ(run.Scene().GetClock().TimeScale(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Endings, RewardedVideoTest,
                         ::testing::Values(RewardedCase{"WatchedToTheEnd", {}, {}, true},
                                           RewardedCase{"ClosedEarly",
                                                        {},
                                                        [](SdkRun& run) {
                                                          // Stops 0.1 s short of the 5 s, the closest this
                                                          // test comes to the end while still counting as
                                                          // unwatched.
                                                          run.Simulate(4.9);
                                                          run.Sdk().CloseAd();
                                                        },
                                                        false},
                                           RewardedCase{"NotReadyAgainYet",
                                                        [](SdkRun& run) {
                                                          // Uses up the loaded video and plays it through. The
                                                          // next needs another 3 s, so the request under test
                                                          // comes too early and must be answered false.
                                                          run.Sdk().ShowRewardedVideo({}, "Skip");
                                                          run.Simulate(5.0);
                                                        },
                                                        {},
                                                        false},
                                           RewardedCase{"AnotherAdShowing",
                                                        [](SdkRun& run) {
                                                          // Still showing when the rewarded request arrives.
                                                          // That request is refused with false, not queued
                                                          // until the interstitial ends.
                                                          run.Sdk().ShowInterstitial({}, true);
                                                        },
                                                        {},
                                                        false}),
                         [](const ::testing::TestParamInfo<RewardedCase>& param) {
                           return std::string(param.param.what);
                         });

TEST_F(PublisherSdkAdsTest, ThePrivacyPromptShowsOncePerInstall) {
  bool applies = false;
  int answers = 0;
  Sdk().RequestGdprApplicability([&](bool a) {
    applies = a;
    ++answers;
  });
  // The answer is not given inside the request; it arrives with the next step.
  EXPECT_EQ(answers, 0);
  run.Step();
  EXPECT_EQ(answers, 1);
  EXPECT_TRUE(applies);

  Sdk().ShowGDPRBanner();
  Sdk().ShowGDPRBanner();
  // Starts a second run on the same directory while the first is still alive, so the mark that the
  // prompt was shown cannot wait for the first run to shut down.
  SdkRun next(Config(data.Path()));
  next.Sdk().ShowGDPRBanner();
  std::vector<bool> shown;
  for (const auto& line : sdk_testing::Lines(next.Sdk().EventsFile())) {
    const auto event = nlohmann::json::parse(line);
    if (event["event"] == "privacy_prompt") shown.push_back(event["shown"].get<bool>());
  }
  // Three calls leave three events, but only the first reports a prompt as shown. The extra
  // parentheses keep the macro from splitting its arguments at the commas in the braces.
  EXPECT_EQ(shown, (std::vector<bool>{true, false, false}));
}

// Every report and ad event is one JSON object on a line of its own, appended run after run.
TEST(PublisherSdkEventsTest, EveryCallLeavesOneJsonLineAndRunsAppend) {
  TempDir data;
  {
    // The inner block ends this run before the next one opens the same directory.
    SdkRun run(Config(data.Path()));
    auto& sdk = run.Sdk();
    sdk.ShowBanner();
    sdk.ShowBanner();  // already shown: no event
    sdk.ShowGDPRBanner();
    sdk.ShowCrossPromo();
    sdk.HideCrossPromo();
    sdk.OnGameStarted("4");
    sdk.ShowInterstitial({}, false, "Hoop\xff");  // not ready yet; a placement that is not UTF-8
    // Gives the rewarded video its 3 s to load, so the request below is accepted, unlike the
    // interstitial above.
    run.Simulate(3.0);
    sdk.OnRewardedVideoButtonShown("Skip");
    sdk.ShowRewardedVideo([](bool) {}, "Skip");
    run.Simulate(5.0);
    sdk.OnGameFinished(false, 12.5f, "4");
    sdk.SetInterstitialAdsDisplayConditions(60, 30, 3, -1);
    sdk.ShowGDPRSettings();
  }
  { SdkRun again(Config(data.Path())); }

  std::vector<std::string> names;
  double lastTime = 0;
  const auto lines = sdk_testing::Lines(data.Path() / engine::PublisherSdk::kEventsFileName);
  for (const auto& line : lines) {
    // With exceptions turned off, a broken line gives a discarded value that is not an object, so
    // the assertion can print the line.
    const auto event = nlohmann::json::parse(line, nullptr, false);
    ASSERT_TRUE(event.is_object()) << line;
    ASSERT_TRUE(event["event"].is_string()) << line;
    ASSERT_TRUE(event["time"].is_number()) << line;
    const double time = event["time"].get<double>();
    // Times may start again with a new session, so the order is checked only within a run.
    if (event["event"] != "session_started") {
      EXPECT_GE(time, lastTime) << line;
    }
    lastTime = time;
    names.push_back(event["event"].get<std::string>());
  }
  EXPECT_EQ(names, (std::vector<std::string>{
                       "session_started", "banner_shown", "privacy_prompt", "cross_promo_shown",
                       "cross_promo_hidden", "game_started", "interstitial_refused",
                       "rewarded_button_shown", "ad_shown", "ad_closed", "game_finished",
                       "interstitial_conditions", "privacy_settings_shown", "session_started"}));
  // Indices follow the list above, counted from 0: 10 is game_finished and 9 is ad_closed.
  const auto finished = nlohmann::json::parse(lines[10]);
  EXPECT_EQ(finished["level"], "4");
  EXPECT_EQ(finished["level_complete"], false);
  EXPECT_EQ(finished["score"], 12.5);
  const auto closed = nlohmann::json::parse(lines[9]);
  EXPECT_EQ(closed["kind"], "rewarded_video");
  EXPECT_EQ(closed["watched_to_end"], true);
}

TEST(PublisherSdkEventsTest, AnEventsFileThatCannotBeWrittenDoesNotStopTheGame) {
  TempDir data;
  // A directory under the file's name makes opening it for writing fail.
  std::filesystem::create_directories(data.Path() / engine::PublisherSdk::kEventsFileName);
  // Must exist before the run, so that a complaint made while the run starts is captured too.
  engine::ScopedLogCapture log;
  SdkRun run(Config(data.Path()));
  run.Sdk().OnGameStarted("1");
  run.Simulate(3.0);
  bool answered = false;
  run.Sdk().ShowRewardedVideo([&](bool) { answered = true; }, "Skip");
  run.Simulate(6.0);
  EXPECT_TRUE(answered);
  std::size_t complaints = 0;
  for (const auto& line : log.Lines())
    complaints += line.find("cannot write events") != std::string::npos ? 1 : 0;
  // Several events fail to be written in this run, yet the log must complain once, not once per
  // event.
  EXPECT_EQ(complaints, 1u);
}

}  // namespace
