/*
 * Runs coroutines on a scene's components and checks, through one shared recorder of strings, when
 * they resume and what ends them. The Host component writes a bare word for each frame hook, while
 * the Waits coroutine writes an entry before and after a single wait, so both kinds interleave in
 * one list. Each test starts a routine, advances the scene by frames or seconds and compares the
 * entries, clearing the recorder wherever earlier ones would spoil an exact match.
 */
#include <gtest/gtest.h>

#include "platform/scene/Scene.h"
#include "support/SceneFixture.h"

namespace {

using engine::Component;
using engine::Routine;
using testing_support::Recorder;
using testing_support::SceneFixture;

class Host : public Component {
 public:
  explicit Host(Recorder& r) : r_(&r) {}
  void OnUpdate() override { r_->Add("update"); }
  void OnLateUpdate() override { r_->Add("late"); }
  void OnFixedStep() override { r_->Add("fixed"); }

 private:
  Recorder* r_;
};

// The name is taken by value, so the coroutine keeps its own copy and can still build the ":end"
// entry frames later. The recorder is only referenced and has to outlive the routine.
Routine Waits(Recorder& r, engine::WaitInstruction wait, std::string name) {
  r.Add(name + ":begin");
  co_await std::move(wait);
  r.Add(name + ":end");
}

// The routines' own entries, without the hooks' ones.
std::vector<std::string> RoutineEntries(const Recorder& r) {
  std::vector<std::string> out;
  for (const auto& e : r.Entries()) {
    // Hook entries have no colon: "update" is dropped, "inner:end" is kept.
    if (e.find(':') != std::string::npos) out.push_back(e);
  }
  return out;
}

using RoutineTest = SceneFixture;

TEST_F(RoutineTest, EachWaitResumesAtItsPointOfTheFrame) {
  struct Case {
    std::string name;
    engine::WaitInstruction wait;
    std::vector<std::string> secondFrame;  // what the frame after the start records
  };
  const std::vector<Case> cases = {
      {"frame", engine::NextFrame{}, {"fixed", "update", "frame:end", "late"}},
      {"step", engine::NextPhysicsStep{}, {"fixed", "step:end", "update", "late"}},
      {"eof", engine::EndOfFrame{}, {"fixed", "update", "late"}},
  };
  for (const auto& c : cases) {
    Recorder& r = Rec();
    auto& o = Create(c.name);
    auto& host = o.AddComponent<Host>(r);
    Step();  // host started; next frame has a physics step
    r.Clear();
    host.StartRoutine(Waits(r, c.wait, c.name));
    // StartRoutine runs the body up to its first wait before it returns, so ":begin" is there
    // without a step.
    EXPECT_EQ(r.Entries(), (std::vector<std::string>{c.name + ":begin"})) << c.name;
    r.Clear();
    Step();
    // The end-of-frame wait resumes after the late hook of the same frame, so its entry closes the
    // list.
    if (c.name == "eof") {
      EXPECT_EQ(r.Entries(), (std::vector<std::string>{"fixed", "update", "late", "eof:end"}));
    } else {
      EXPECT_EQ(r.Entries(), c.secondFrame) << c.name;
    }
    // A host left alive would add its own hooks to the next case's exact list.
    GetScene().Destroy(o);
    Step();
  }
}

TEST_F(RoutineTest, SecondsFollowGameTimeAndRealSecondsIgnoreTheTimeScale) {
  Recorder& r = Rec();
  auto& host = Create("o").AddComponent<Host>(r);
  host.StartRoutine(Waits(r, engine::WaitSeconds{1.0f}, "game"));
  host.StartRoutine(Waits(r, engine::WaitRealSeconds{1.0f}, "real"));
  GetScene().GetClock().SetTimeScale(0.5f);
  r.Clear();
  // At half speed 1.05 real seconds are about 0.525 game seconds: enough for the real wait, not
  // for the game one. The next second brings game time to about 1.025, just past its 1.0.
  Simulate(1.05);
  EXPECT_EQ(std::count(r.Entries().begin(), r.Entries().end(), "real:end"), 1);
  EXPECT_EQ(std::count(r.Entries().begin(), r.Entries().end(), "game:end"), 0);
  Simulate(1.0);
  EXPECT_EQ(std::count(r.Entries().begin(), r.Entries().end(), "game:end"), 1);
}

TEST_F(RoutineTest, WaitUntilChecksEveryFrameAndNestedRoutinesRunInside) {
  Recorder& r = Rec();
  bool open = false;
  auto& host = Create("o").AddComponent<Host>(r);
  auto inner = [](Recorder& rec, bool& flag) -> Routine {
    rec.Add("inner:begin");
    co_await engine::WaitUntil{[&flag] { return flag; }};
    rec.Add("inner:end");
  };
  // A coroutine lambda reaches its captures through the lambda object, not its own frame, so both
  // lambdas have to stay alive as locals while the routine runs.
  auto outer = [&inner](Recorder& rec, bool& flag) -> Routine {
    rec.Add("outer:begin");
    co_await inner(rec, flag);
    rec.Add("outer:after");
    co_await engine::NextFrame{};
    rec.Add("outer:end");
  };
  host.StartRoutine(outer(r, open));
  Step(3);
  EXPECT_EQ(RoutineEntries(r), (std::vector<std::string>{"outer:begin", "inner:begin"}));
  open = true;
  // One step carries inner past its wait and outer on to its NextFrame, so "outer:end" needs one
  // more.
  Step();
  EXPECT_EQ(RoutineEntries(r),
            (std::vector<std::string>{"outer:begin", "inner:begin", "inner:end", "outer:after"}));
  Step();
  EXPECT_EQ(RoutineEntries(r).back(), "outer:end");
}

TEST_F(RoutineTest, RoutinesStopWithTheirComponentOrDeactivation) {
  Recorder& r = Rec();
  auto& a = Create("a");
  auto& hostA = a.AddComponent<Host>(r);
  auto& b = Create("b");
  auto& hostB = b.AddComponent<Host>(r);
  hostA.StartRoutine(Waits(r, engine::WaitSeconds{0.5f}, "a"));
  hostB.StartRoutine(Waits(r, engine::WaitSeconds{0.5f}, "b"));
  EXPECT_EQ(GetScene().Routines().RunningCount(), 2u);

  a.SetActive(false);
  GetScene().Destroy(b);
  Simulate(1.0);
  // Activating the object again does not bring back the routine that its deactivation ended.
  a.SetActive(true);
  Simulate(1.0);
  EXPECT_EQ(std::count(r.Entries().begin(), r.Entries().end(), "a:end"), 0);
  EXPECT_EQ(std::count(r.Entries().begin(), r.Entries().end(), "b:end"), 0);
  EXPECT_EQ(GetScene().Routines().RunningCount(), 0u);

  // Disabling the component alone does not stop its routines.
  hostA.StartRoutine(Waits(r, engine::WaitSeconds{0.1f}, "c"));
  hostA.SetEnabled(false);
  Simulate(0.5);
  EXPECT_EQ(std::count(r.Entries().begin(), r.Entries().end(), "c:end"), 1);

  // A routine that deactivates its own object stops at its next wait, without harm.
  auto selfStop = [](engine::SceneObject& obj, Recorder& rec) -> Routine {
    obj.SetActive(false);
    rec.Add("after deactivate");
    co_await engine::NextFrame{};
    rec.Add("never");
  };
  hostA.SetEnabled(true);
  hostA.StartRoutine(selfStop(a, r));
  Step(2);
  EXPECT_EQ(std::count(r.Entries().begin(), r.Entries().end(), "never"), 0);
  EXPECT_EQ(std::count(r.Entries().begin(), r.Entries().end(), "after deactivate"), 1);

  // Inactive objects cannot start routines.
  EXPECT_FALSE(hostA.StartRoutine(Waits(r, engine::NextFrame{}, "refused")));
}

TEST_F(RoutineTest, ARoutineCanBeStoppedByItsHandle) {
  Recorder& r = Rec();
  auto& host = Create("o").AddComponent<Host>(r);
  auto handle = host.StartRoutine(Waits(r, engine::WaitSeconds{0.2f}, "x"));
  host.StopRoutine(handle);
  // Stopping a routine that is already stopped must do nothing.
  host.StopRoutine(handle);
  Simulate(0.5);
  EXPECT_EQ(std::count(r.Entries().begin(), r.Entries().end(), "x:end"), 0);
}

}  // namespace
