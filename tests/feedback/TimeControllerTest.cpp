/*
 * Checks that a time freeze sets the clock's scale at once, holds it for a number of frames or
 * real seconds, and puts it back to 1 however it ends. A probe component runs the freeze routines
 * and records the scale and delta time each frame starts with.
 */
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "feedback/TimeController.h"
#include "platform/scene/Scene.h"
#include "support/SceneFixture.h"

namespace {

// Notes what every frame sees in its per-frame hooks, before the routines of that frame run.
class FrameProbe : public engine::Component {
 public:
  struct Seen {
    float timeScale;
    float deltaTime;
  };
  void OnUpdate() override {
    seen.push_back({engine::Time::TimeScale(), engine::Time::DeltaTime()});
  }
  std::vector<Seen> seen;
};

class TimeControllerTest : public testing_support::SceneFixture {
 protected:
  TimeControllerTest() : probe_(Create("probe").AddComponent<FrameProbe>()) {
    // The probe needs a frame to start; clearing its record makes entry 0 the first frame of the
    // test.
    Step();  // the probe starts
    probe_->seen.clear();
  }
  FrameProbe& probe() { return *probe_; }
  float TimeScale() { return GetScene().GetClock().TimeScale(); }

 private:
  engine::Ref<FrameProbe> probe_;
};

TEST_F(TimeControllerTest, FrameFreezeHoldsTheScaleForThatManyFramesThenRestoresOne) {
  const double startTime = GetScene().GetClock().GameTime();
  probe().StartRoutine(TimeController::TimeFreezeProcess(0.0f, 3));
  // No frame has been stepped yet: the routine runs up to its first wait inside StartRoutine.
  EXPECT_EQ(TimeScale(), 0.0f);

  Step(4);
  ASSERT_EQ(probe().seen.size(), 4u);
  // The routine resumes after the update hooks, so the scale restored at the end of the third
  // frame is first seen by the fourth.
  for (std::size_t frame = 0; frame < 3; ++frame) {
    EXPECT_EQ(probe().seen[frame].timeScale, 0.0f) << "frame " << frame + 1;
    EXPECT_EQ(probe().seen[frame].deltaTime, 0.0f) << "frame " << frame + 1;
  }
  EXPECT_EQ(probe().seen[3].timeScale, 1.0f);
  EXPECT_NEAR(probe().seen[3].deltaTime, kFrame, 1e-6);
  // Only the fourth frame moves game time on; the three frozen ones add nothing.
  EXPECT_NEAR(GetScene().GetClock().GameTime() - startTime, kFrame, 1e-9);
  EXPECT_EQ(GetScene().Routines().RunningCount(), 0u);
}

TEST_F(TimeControllerTest, NoFramesMeansNoFreeze) {
  for (const int frames : {0, -5}) {
    probe().StartRoutine(TimeController::TimeFreezeProcess(0.0f, frames));
    EXPECT_EQ(TimeScale(), 1.0f) << frames;
  }
}

TEST_F(TimeControllerTest, SecondsFreezeLastsThatLongInRealTime) {
  // At scale 0 a wait on game time would never end.
  probe().StartRoutine(TimeController::TimeFreezeProcess(0.0f, 1.0f));
  const double gameTime = GetScene().GetClock().GameTime();
  Step(59);
  EXPECT_EQ(TimeScale(), 0.0f);
  EXPECT_EQ(GetScene().GetClock().GameTime(), gameTime);
  Step();
  EXPECT_EQ(TimeScale(), 1.0f);

  probe().StartRoutine(TimeController::TimeFreezeProcess(0.25f, 0.5f));
  // Half a real second is 30 frames at any scale, so the freeze still holds after 29.
  Step(29);
  EXPECT_EQ(TimeScale(), 0.25f);
  Step();
  EXPECT_EQ(TimeScale(), 1.0f);
}

TEST_F(TimeControllerTest, ADurationThatIsNotANumberEndsTheFreezeAtTheNextFrame) {
  for (const float seconds :
       {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), -2.0f}) {
    probe().StartRoutine(TimeController::TimeFreezeProcess(0.0f, seconds));
    Step();
    EXPECT_EQ(TimeScale(), 1.0f) << seconds;
  }
}

TEST_F(TimeControllerTest, AFreezeCutShortByItsComponentStillRestoresTime) {
  auto& owner = Create("owner").AddComponent<FrameProbe>();
  owner.StartRoutine(TimeController::TimeFreezeProcess(0.0f, 100));
  // Both forms are running when their owner is destroyed, far from their ends, so the scale can
  // return to 1 only if cutting a routine short also restores it.
  owner.StartRoutine(TimeController::TimeFreezeProcess(0.0f, 100.0f));
  Step();
  EXPECT_EQ(TimeScale(), 0.0f);
  GetScene().Destroy(owner.Object());
  Step();
  EXPECT_EQ(TimeScale(), 1.0f);
}

}  // namespace
