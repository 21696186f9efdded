/*
 * Measures a cooldown against the scene's game clock: how elapsed time and time left change, when
 * it counts as finished, and which targets it refuses. Each test sets a target, resets or finishes
 * the cooldown and advances simulated time. The cooldown is a plain object that needs no update
 * call of its own, as it works from the current time when asked.
 */
#include <limits>

#include <gtest/gtest.h>

#include "feedback/Cooldown.h"
#include "platform/log/Log.h"
#include "platform/scene/Scene.h"
#include "support/SceneFixture.h"

namespace {

class CooldownTest : public testing_support::SceneFixture {
 protected:
  double Now() { return GetScene().GetClock().GameTime(); }
};

TEST_F(CooldownTest, FinishesExactlyOneTargetAfterTheReset) {
  Cooldown cooldown(2.0f);
  // Starting the count at 10 s rather than 0 shows that elapsed time is measured from the reset,
  // not from the start of the run.
  Simulate(10.0);
  ASSERT_NEAR(Now(), 10.0, 1e-9);
  cooldown.Reset();

  Simulate(1.0);
  EXPECT_FLOAT_EQ(cooldown.GetElapsedTime(), 1.0f);
  EXPECT_FLOAT_EQ(cooldown.GetTimeLeft(), 1.0f);
  Simulate(0.9);
  ASSERT_NEAR(Now(), 11.9, 1e-9);
  EXPECT_FALSE(cooldown.Finished());
  Simulate(0.1);
  ASSERT_NEAR(Now(), 12.0, 1e-9);
  // The limit is inclusive: 1.9 s after the reset it is still running, and at exactly 2.0 s it is
  // finished.
  EXPECT_TRUE(cooldown.Finished());
  Simulate(1.0);
  // Time left is not held at zero, so one second past the target it reads -1.
  EXPECT_FLOAT_EQ(cooldown.GetTimeLeft(), -1.0f);
}

TEST_F(CooldownTest, CountsGameTimeNotRealTime) {
  Cooldown cooldown(1.0f);
  cooldown.Reset();
  GetScene().GetClock().SetTimeScale(0.5f);
  // At half speed 1.5 real seconds give 0.75 s of game time, and the later 0.5 s bring it to the
  // 1.0 s target.
  Simulate(1.5);
  EXPECT_FALSE(cooldown.Finished());
  EXPECT_FLOAT_EQ(cooldown.GetElapsedTime(), 0.75f);
  Simulate(0.5);
  EXPECT_TRUE(cooldown.Finished());
}

TEST_F(CooldownTest, ResetWithATargetAndFinish) {
  Cooldown cooldown(1.0f);
  Simulate(3.0);
  cooldown.Reset(5.0f);
  EXPECT_EQ(cooldown.TargetElapsedTime(), 5.0f);
  EXPECT_FLOAT_EQ(cooldown.GetTimeLeft(), 5.0f);
  Simulate(1.0);
  EXPECT_FALSE(cooldown.Finished());

  cooldown.Finish();
  EXPECT_TRUE(cooldown.Finished());
  EXPECT_LE(cooldown.GetTimeLeft(), 0.0f);
  // A plain reset keeps the target of 5 and starts counting again, which undoes Finish.
  cooldown.Reset();
  EXPECT_FALSE(cooldown.Finished());
}

// Times and targets whose float difference rounds short of the target if taken naively.
TEST_F(CooldownTest, FinishReadsFinishedWhateverTheRounding) {
  const float targets[] = {0.1f, 0.3f, 0.7f, 1.1f, 2.3f, 3.7f};
  // Each frame gives a new clock value to pair with the six targets, so rounding is tried at 400
  // different times.
  for (int frame = 0; frame < 400; ++frame) {
    Step();
    for (const float target : targets) {
      Cooldown cooldown(target);
      cooldown.Finish();
      ASSERT_TRUE(cooldown.Finished()) << "target " << target << " at " << Now();
    }
  }
}

TEST_F(CooldownTest, ATargetThatIsNotANumberIsRefused) {
  engine::ScopedLogCapture log;
  Cooldown cooldown(std::numeric_limits<float>::quiet_NaN());
  // A refused target becomes 0 in the constructor, where there is no earlier one to keep. In Reset
  // the previous target of 3 stays.
  EXPECT_EQ(cooldown.TargetElapsedTime(), 0.0f);
  cooldown.SetTargetElapsedTime(3.0f);
  cooldown.Reset(std::numeric_limits<float>::infinity());
  EXPECT_EQ(cooldown.TargetElapsedTime(), 3.0f);
  EXPECT_TRUE(log.Contains("Cooldown"));
  Simulate(3.0);
  EXPECT_TRUE(cooldown.Finished());
}

}  // namespace
