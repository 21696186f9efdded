/*
 * Checks which haptic requests reach the scene's library by reading its play and vibrate counts. A
 * request for a pattern passes only if the manager is enabled, unmuted and far enough in game time
 * from the last one that played, 0.1 s by default. The tests vary one of these conditions at a
 * time and step the clock between requests. Plain vibrations are counted apart, because they
 * follow different rules.
 */
#include <gtest/gtest.h>

#include "feedback/HapticManager.h"
#include "platform/haptics/Haptics.h"
#include "support/SceneFixture.h"

namespace {

class HapticManagerTest : public testing_support::SceneFixture {
 protected:
  // A new manager is muted, so it is unmuted here unless the test is about the mute itself.
  HapticManager& Manager(bool unmuted = true) {
    auto& manager = Create("Haptics").AddComponent<HapticManager>();
    if (unmuted) manager.UnMute();
    return manager;
  }
  engine::Haptics& Library() { return engine::Haptics::Of(GetScene()); }
  int Heavy() { return Library().PlayCount(HapticTypes::HeavyImpact); }
};

TEST_F(HapticManagerTest, StartsMutedAndPlaysNothingUntilUnmuted) {
  auto& haptics = Manager(false);
  EXPECT_TRUE(haptics.Muted());
  haptics.TriggerHeavyImpact();
  EXPECT_EQ(Heavy(), 0);
  haptics.ToggleMute();
  haptics.TriggerHeavyImpact();  // at game time 0: the first request always passes
  EXPECT_EQ(Heavy(), 1);
}

TEST_F(HapticManagerTest, TheIntervalDropsARequestInsideIt) {
  struct Case {
    int framesApart;  // 3 frames: 0.05 s, 7 frames: 0.117 s
    // Total plays: the default interval of 0.1 s drops the second request after 3 frames and lets
    // it pass after 7.
    int expected;
  };
  for (const Case c : {Case{3, 1}, Case{7, 2}}) {
    SCOPED_TRACE(c.framesApart);
    // The expected counts are totals, so each case needs a fresh start; a play carried over from
    // the first case would make the second read 3.
    Restart();
    auto& haptics = Manager();
    haptics.Vibrate(HapticTypes::HeavyImpact);
    Step(c.framesApart);
    haptics.Vibrate(HapticTypes::HeavyImpact);
    EXPECT_EQ(Heavy(), c.expected);
  }
}

TEST_F(HapticManagerTest, EachNamedTriggerPlaysItsOwnPattern) {
  auto& haptics = Manager();
  // All seven triggers run at the same game time, so with the default interval only the first
  // would play.
  haptics.SetMinTimeBetweenHaptic(0.0f);
  struct Case {
    void (HapticManager::*trigger)();
    HapticTypes type;
  };
  const Case cases[] = {
      {&HapticManager::TriggerSelection, HapticTypes::Selection},
      {&HapticManager::TriggerSuccess, HapticTypes::Success},
      {&HapticManager::TriggerWarning, HapticTypes::Warning},
      {&HapticManager::TriggerFailure, HapticTypes::Failure},
      {&HapticManager::TriggerLightImpact, HapticTypes::LightImpact},
      {&HapticManager::TriggerMediumImpact, HapticTypes::MediumImpact},
      {&HapticManager::TriggerHeavyImpact, HapticTypes::HeavyImpact},
  };
  for (const Case& c : cases) {
    (haptics.*c.trigger)();
    EXPECT_EQ(Library().PlayCount(c.type), 1) << static_cast<int>(c.type);
  }
  EXPECT_EQ(Library().VibrateCount(), 0);  // no fall-back to a plain vibration
}

TEST_F(HapticManagerTest, FrozenGameTimeLetsOnlyOneVibrationThrough) {
  auto& haptics = Manager();
  GetScene().GetClock().SetTimeScale(0.0f);
  // The requests are 0.2 s apart in real time, twice the interval, but game time does not move
  // between them.
  for (int i = 0; i < 5; ++i) {
    haptics.TriggerHeavyImpact();
    Simulate(0.2);
  }
  EXPECT_EQ(Heavy(), 1);
  GetScene().GetClock().SetTimeScale(1.0f);
  Simulate(0.2);
  haptics.TriggerHeavyImpact();
  EXPECT_EQ(Heavy(), 2);
}

TEST_F(HapticManagerTest, ADroppedRequestDoesNotRestartTheInterval) {
  auto& haptics = Manager(false);
  // If this muted request set the checkpoint, the next one, made at the same game time, would be
  // dropped.
  haptics.TriggerHeavyImpact();  // muted: dropped
  haptics.UnMute();
  haptics.TriggerHeavyImpact();
  EXPECT_EQ(Heavy(), 1);
  Step(4);
  haptics.TriggerHeavyImpact();  // inside the interval: dropped
  // Only 3 frames, 0.05 s, have passed since the dropped request, so the next one would fail if a
  // drop restarted the interval.
  Step(3);                       // 0.117 s after the played one
  haptics.TriggerHeavyImpact();
  EXPECT_EQ(Heavy(), 2);
}

TEST_F(HapticManagerTest, PlainVibrationsIgnoreTheMuteAndOnlyTheTriggerOneTheInterval) {
  auto& haptics = Manager(false);
  haptics.TriggerVibrate();
  haptics.TriggerVibrate();  // shares the interval
  EXPECT_EQ(Library().VibrateCount(), 1);
  // Neither default vibration is held back by the interval, so both add to the one already
  // counted: 1 + 2 = 3.
  haptics.TriggerDefault();
  haptics.TriggerDefault();
  EXPECT_EQ(Library().VibrateCount(), 3);
  haptics.UnMute();
  haptics.TriggerHeavyImpact();  // the plain vibration set the checkpoint too
  EXPECT_EQ(Heavy(), 0);
}

TEST_F(HapticManagerTest, DisablingReleasesTheLibraryAndEnablingTakesItBack) {
  auto& haptics = Manager();
  haptics.SetMinTimeBetweenHaptic(0.0f);
  haptics.SetEnabled(false);
  EXPECT_FALSE(Library().Initialized());
  haptics.TriggerHeavyImpact();
  EXPECT_EQ(Heavy(), 0);
  haptics.SetEnabled(true);
  haptics.TriggerHeavyImpact();
  EXPECT_EQ(Heavy(), 1);
}

TEST_F(HapticManagerTest, ASecondManagerLeavesTheFirstOnesLibraryAlone) {
  auto& first = Manager();
  // The second manager is not the instance, so disabling it must not release the library the first
  // still uses.
  Manager().SetEnabled(false);
  Step();
  EXPECT_EQ(HapticManager::Instance(), &first);
  EXPECT_TRUE(Library().Initialized());
}

TEST_F(HapticManagerTest, RefusesABadIntervalAndNoneCountsNothing) {
  auto& haptics = Manager();
  haptics.SetMinTimeBetweenHaptic(-1.0f);
  // The negative value is refused and the default stays.
  EXPECT_FLOAT_EQ(haptics.MinTimeBetweenHaptic(), 0.1f);
  haptics.Vibrate(HapticTypes::None);
  haptics.Vibrate(static_cast<HapticTypes>(42));
  for (int t = 0; t < 7; ++t)
    EXPECT_EQ(Library().PlayCount(static_cast<HapticTypes>(t)), 0);
}

}  // namespace
