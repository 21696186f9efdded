/*
 * Checks that a delayed call runs its action once, on the frame its wait ends, by starting
 * DelayedCall routines on a host component and stepping the fixture's scene. Time is counted in
 * frames of a sixtieth of a second, so the timing tests look just before the deadline and again on
 * it. The remaining tests cover waits that are not usable numbers and an action that is empty.
 */
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "feedback/DelayedCall.h"
#include "platform/log/Log.h"
#include "platform/scene/Scene.h"
#include "support/SceneFixture.h"

namespace {

class Host : public engine::Component {};

class DelayedCallTest : public testing_support::SceneFixture {
 protected:
  DelayedCallTest() : host_(Create("host").AddComponent<Host>()) {}

  Host& host() { return *host_; }
  std::function<void()> Counter() {
    return [this] { ++calls_; };
  }
  int calls() const { return calls_; }

 private:
  engine::Ref<Host> host_;
  int calls_ = 0;
};

TEST_F(DelayedCallTest, GameSecondsFollowTheTimeScaleAndRealSecondsDoNot) {
  int game = 0;
  int real = 0;
  // At half speed 60 frames are one real second but only 0.5 game seconds, so the game call is due
  // on frame 120.
  GetScene().GetClock().SetTimeScale(0.5f);
  host().StartRoutine(DelayedCall::InvokeAfter(1.0f, [&game] { ++game; }));
  host().StartRoutine(DelayedCall::InvokeAfterRealtime(1.0f, [&real] { ++real; }));

  Step(59);  // 59/60 real seconds
  EXPECT_EQ(real, 0);
  Step(1);
  EXPECT_EQ(real, 1);
  EXPECT_EQ(game, 0);

  Step(59);  // 119/120 game seconds at half speed
  EXPECT_EQ(game, 0);
  Step(1);
  EXPECT_EQ(game, 1);

  // Five more seconds would expose a routine that repeats its action.
  Simulate(5.0);
  EXPECT_EQ(game, 1);
  EXPECT_EQ(real, 1);
}

TEST_F(DelayedCallTest, EachEngineWaitFiresOnceWhenItIsOver) {
  struct Case {
    std::string name;
    engine::WaitInstruction wait;
    int framesBefore;  // whole frames that pass without the call
    bool inPhysicsStep;
  };
  // One physics step in every frame, so that the step case does not depend on the accumulator.
  GetScene().GetClock().SetPhysicsStep(static_cast<float>(kFrame));
  bool open = false;
  const std::vector<Case> cases = {
      {"next frame", engine::NextFrame{}, 0, false},
      {"end of frame", engine::EndOfFrame{}, 0, false},
      {"physics step", engine::NextPhysicsStep{}, 0, true},
      {"game seconds", engine::WaitSeconds{0.25f}, 14, false},
      {"condition", engine::WaitUntil{[&open] { return open; }}, 3, false},
  };
  for (const auto& c : cases) {
    int calls = 0;
    bool calledInStep = false;
    // The predicate in the table reads this flag by reference, so it must be closed again before
    // each routine starts.
    open = false;
    auto action = [this, &calls, &calledInStep] {
      ++calls;
      calledInStep = GetScene().GetClock().InPhysicsStep();
    };
    host().StartRoutine(DelayedCall::InvokeAfter(c.wait, action));
    EXPECT_EQ(calls, 0) << c.name << ": called before any wait";
    Step(c.framesBefore);
    EXPECT_EQ(calls, 0) << c.name;
    open = true;
    Step();
    EXPECT_EQ(calls, 1) << c.name;
    EXPECT_EQ(calledInStep, c.inPhysicsStep) << c.name;
    Step(10);
    EXPECT_EQ(calls, 1) << c.name;
  }
}

TEST_F(DelayedCallTest, BadWaitsFireOnTheNextFrameInsteadOfNever) {
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  constexpr float kInf = std::numeric_limits<float>::infinity();
  const std::vector<float> waits = {kNaN, kInf, -3.0f};
  for (const float seconds : waits) {
    // The counter runs on through the loop, so each pass compares against its own start; both
    // routines must fire in the same single frame.
    const int before = calls();
    host().StartRoutine(DelayedCall::InvokeAfter(seconds, Counter()));
    host().StartRoutine(DelayedCall::InvokeAfterRealtime(seconds, Counter()));
    Step();
    EXPECT_EQ(calls(), before + 2) << seconds;
  }
}

TEST_F(DelayedCallTest, AnEmptyActionStartsNothing) {
  engine::ScopedLogCapture log;
  const engine::RoutineHandle handle =
      host().StartRoutine(DelayedCall::InvokeAfter(0.0f, std::function<void()>{}));
  EXPECT_FALSE(handle);
  EXPECT_TRUE(log.Contains("no action"));
  EXPECT_EQ(GetScene().Routines().RunningCount(), 0u);
}

}  // namespace
