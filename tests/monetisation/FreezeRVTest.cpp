/*
 * Checks the rewarded offer that freezes the bots while the user trails: when its button shows,
 * what a closed or a watched video does, and when a frozen bot thaws. Start installs an SDK with
 * short videos, sets the cohort switch and builds a level in which nobody plays, so the lane
 * indices move only when a test sets them. The tests then put a bot ahead, let frames pass, and
 * read the offer, the bots' freeze state and the SDK's events file.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gameplay/PlayerStateBehaviour.h"
#include "gameplay/RaceFixture.h"
#include "monetisation/AdRequests.h"
#include "monetisation/FreezeRV.h"
#include "monetisation/PlayerFreezeBehaviour.h"
#include "platform/sdk/PublisherSdk.h"

namespace {

using monetisation_testing::SdkEvents;

// A level whose players nobody drives: the test moves the lanes on by hand.
const nlohmann::json kStillLevel = {{"player", {{"controller", "none"}}},
                                    {"bot", {{"controller", "none"}}},
                                    {"level", {{"rubberbanding", false}}}};

class FreezeRVTest : public race_testing::RaceFixture {
 protected:
  // A video is ready at once and lasts half a second unless closed.
  void Start(bool cohort = true, double rewardedLoadSeconds = 0) {
    // The SDK and the switch come before the level, because the level is built with or without the
    // offer according to the cohort.
    engine::PublisherSdkConfig config;
    config.dataDir = DataDir();
    config.rewardedLoadSeconds = rewardedLoadSeconds;
    config.rewardedSeconds = 0.5;
    sdk = &engine::PublisherSdk::Install(GetScene(), std::move(config));
    Switches().FreezeRV = cohort;
    level = &BuildLevel(kStillLevel);
    Manager().StartLevel();
    Step();
  }
  // Null when the level was built outside the cohort, so only tests that start inside it may
  // dereference the result directly.
  FreezeRV* Offer() const { return level->Object().GetComponentInChildren<FreezeRV>(true); }
  std::vector<Lane*> BotLanes() const {
    std::vector<Lane*> bots;
    for (const auto& lane : level->Lanes())
      if (lane.get() != level->UserLane()) bots.push_back(lane.get());
    return bots;
  }
  // Moves only the first bot lane, and counts from where the user is now, so a repeated call does
  // not widen the gap.
  void PutLeaderAhead(int parts = 1) {
    BotLanes().front()->SetCurrentPlayerLanePartIndex(
        level->UserLane()->CurrentPlayerLanePartIndex() + parts);
  }
  static PlayerFreezeBehaviour& Freeze(const Lane& lane) {
    return *lane.Player()->GetComponent<PlayerFreezeBehaviour>();
  }
  // Not the opposite of NoBotFrozen: with one bot frozen and another free, both return false. Both
  // also demand that the freeze flag and the thrower agree, so a bot flagged as frozen that can
  // still throw satisfies neither.
  bool AllBotsFrozen() const {
    for (const Lane* lane : BotLanes()) {
      if (!Freeze(*lane).IsFreezed() || Thrower(*lane->Player()).CanThrow()) return false;
    }
    return true;
  }
  bool NoBotFrozen() const {
    for (const Lane* lane : BotLanes()) {
      if (Freeze(*lane).IsFreezed() || !Thrower(*lane->Player()).CanThrow()) return false;
    }
    return true;
  }
  std::size_t Events(const std::string& name) const { return SdkEvents(*sdk, name).size(); }
  // Trails until the offer shows, then taps it and waits for the video to cover the game.
  void TakeOfferUntilVideo() {
    // The limits only bound the wait: 6 s must exceed the offer's trailing time, and 4 s must
    // cover the preview between the tap and the video, during which the bots are already frozen.
    PutLeaderAhead();
    ASSERT_TRUE(RunUntil([&] { return Offer()->IsButtonVisible(); }, 6.0));
    Offer()->Button()->OnClick.Raise();
    ASSERT_TRUE(RunUntil([&] { return sdk->Showing(); }, 4.0));
  }

  engine::PublisherSdk* sdk = nullptr;
  Level* level = nullptr;
};

TEST_F(FreezeRVTest, TheOfferShowsOnlyAfterTrailingForLongerThanItsTime) {
  Start();
  FreezeRV& offer = *Offer();
  ASSERT_NE(offer.Button(), nullptr);
  EXPECT_FALSE(offer.Button()->Object().ActiveSelf());

  // Level with the leader: the clock does not run.
  Simulate(7.0);
  EXPECT_FLOAT_EQ(offer.UserBehindDuration(), 0.0f);
  EXPECT_FALSE(offer.IsButtonVisible());

  // The time the user has trailed after five seconds of frames, to the last bit.
  const int frames = static_cast<int>(5.0 / kFrame);
  // Saved because the test changes it twice. The first value, 1000 s, keeps the offer hidden while
  // five seconds of trailing are measured.
  const float limit = offer.maxUserBehindDuration;
  offer.maxUserBehindDuration = 1000.0f;
  PutLeaderAhead();
  Step(frames);
  const float fiveSeconds = offer.UserBehindDuration();
  ASSERT_NEAR(fiveSeconds, 5.0f, 1e-3f);
  // Drawing level sets the clock back to zero, so the second run adds the same frame times from
  // the same start and ends on exactly the same float.
  level->UserLane()->SetCurrentPlayerLanePartIndex(
      BotLanes().front()->CurrentPlayerLanePartIndex());
  Step();
  ASSERT_FLOAT_EQ(offer.UserBehindDuration(), 0.0f);

  // Behind for exactly the offer's time: still hidden; one frame more shows it.
  offer.maxUserBehindDuration = fiveSeconds;
  PutLeaderAhead();
  Step(frames);
  // An exact comparison on purpose: the trailing time now equals the limit to the last bit, and
  // the offer must still be hidden, because it shows only when the time is greater than the limit.
  ASSERT_EQ(offer.UserBehindDuration(), fiveSeconds);
  EXPECT_FALSE(offer.IsButtonVisible());
  EXPECT_EQ(Events("rewarded_button_shown"), 0u);
  Step();
  EXPECT_TRUE(offer.IsButtonVisible());
  EXPECT_TRUE(offer.Button()->Object().ActiveSelf());
  ASSERT_EQ(Events("rewarded_button_shown"), 1u);
  EXPECT_EQ(SdkEvents(*sdk, "rewarded_button_shown")[0]["placement"], FreezeRV::kPlacement);

  // Drawing level hides it and starts the clock again; trailing again shows it again.
  level->UserLane()->SetCurrentPlayerLanePartIndex(
      BotLanes().front()->CurrentPlayerLanePartIndex());
  Step();
  EXPECT_FALSE(offer.IsButtonVisible());
  EXPECT_FALSE(offer.Button()->Object().ActiveSelf());
  EXPECT_FLOAT_EQ(offer.UserBehindDuration(), 0.0f);
  PutLeaderAhead();
  EXPECT_TRUE(RunUntil([&] { return offer.IsButtonVisible(); }, 6.0));
  EXPECT_EQ(Events("rewarded_button_shown"), 2u);
  offer.maxUserBehindDuration = limit;

  // Over a result screen nothing is offered.
  Manager().WinLevel();
  Step();
  EXPECT_FALSE(offer.IsButtonVisible());
}

TEST_F(FreezeRVTest, NoOfferOutsideTheCohortOrWithoutAVideo) {
  struct Case {
    const char* name;
    bool cohort;
    double rewardedLoadSeconds;
  };
  // The two cases fail differently: outside the cohort the level has no offer at all, while
  // without a video the offer exists but keeps its button hidden. A load time of 1000 s cannot end
  // within the 8 s simulated.
  for (const Case& c : {Case{"other cohort", false, 0}, Case{"no video ready", true, 1000}}) {
    SCOPED_TRACE(c.name);
    Fresh();
    std::filesystem::remove(DataDir() / engine::PublisherSdk::kEventsFileName);
    Start(c.cohort, c.rewardedLoadSeconds);
    PutLeaderAhead();
    Simulate(8.0);
    if (FreezeRV* offer = Offer()) {
      EXPECT_FALSE(offer->IsButtonVisible());
    }
    EXPECT_EQ(Offer() == nullptr, !c.cohort);
    EXPECT_EQ(Events("rewarded_button_shown"), 0u);
    EXPECT_TRUE(NoBotFrozen());
  }
}

TEST_F(FreezeRVTest, AVideoClosedEarlyThawsTheBotsAtOnce) {
  Start();
  TakeOfferUntilVideo();
  // Frozen for the preview, the user's player untouched.
  EXPECT_TRUE(AllBotsFrozen());
  EXPECT_TRUE(Thrower(*level->UserLane()->Player()).CanThrow());
  EXPECT_FALSE(level->UserLane()->Player()->GetComponent<PlayerFreezeBehaviour>()->IsFreezed());
  // Closed before its half second is over, so no reward is earned and the bots' preview freeze
  // must end by the next frame.
  sdk->CloseAd();
  Step();
  EXPECT_TRUE(NoBotFrozen());
  Simulate(3.0);
  EXPECT_FALSE(Offer()->IsButtonVisible());
  EXPECT_EQ(Events("ad_shown"), 1u);
}

// The freeze is timed from the end of the video, not from the tap. Later the click handler is
// called directly, past the hidden button, to show that the handler itself refuses a second video
// in the same level.
TEST_F(FreezeRVTest, AWatchedVideoFreezesEveryBotForItsTimeOncePerLevel) {
  Start();
  TakeOfferUntilVideo();
  ASSERT_TRUE(RunUntil([&] { return !sdk->Showing(); }, 2.0));
  const double rewarded = Now();
  // The extra second lets a bot that never thaws fail the test instead of running on.
  EXPECT_TRUE(RunUntil([&] { return !AllBotsFrozen(); }, Offer()->freezeDuration + 1.0));
  EXPECT_NEAR(Now() - rewarded, Offer()->freezeDuration, 0.1);
  EXPECT_TRUE(NoBotFrozen());

  // Still behind, tapped again: no second offer, no second video.
  Offer()->OnButtonClicked();
  Simulate(8.0);
  EXPECT_FALSE(Offer()->IsButtonVisible());
  EXPECT_TRUE(NoBotFrozen());
  EXPECT_EQ(Events("ad_shown"), 1u);
  EXPECT_EQ(Events("rewarded_button_shown"), 1u);
}

TEST_F(FreezeRVTest, AFrozenBotThawsWhenItsRaceIsDecided) {
  Start();
  // Both rounds use the same bot, so the second one also shows that a bot can be frozen again
  // after its race was decided.
  for (const bool won : {true, false}) {
    SCOPED_TRACE(won ? "won" : "lost");
    PlayerFreezeBehaviour& bot = Freeze(*BotLanes().front());
    bot.Freeze();
    bot.Freeze();  // a second freeze changes nothing
    Simulate(0.5);
    ASSERT_TRUE(bot.IsFreezed());
    ASSERT_TRUE(bot.iceCube.Get()->ActiveSelf());
    auto& state = *bot.Object().GetComponent<PlayerStateBehaviour>();
    if (won) {
      state.Win();
    } else {
      state.Lose();
    }
    EXPECT_FALSE(bot.IsFreezed());
    EXPECT_TRUE(Thrower(bot.Object()).CanThrow());
    // The bot may throw again at once, but its ice cube only has to be gone half a second later.
    Simulate(0.5);
    EXPECT_FALSE(bot.iceCube.Get()->ActiveSelf());
  }
}

}  // namespace
