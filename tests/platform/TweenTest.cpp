/*
 * Checks tweens by starting them in a test scene and letting its frames pass. A Tween call returns
 * a handle on which ease, delay, loops and callbacks are chained; the scene's steps then move the
 * tween on, write to its target and run the callbacks at the end. Simulate passes seconds and Step
 * passes frames, so tests that look at single frames use Step. Expected values come from a linear
 * ease where a halfway point is checked. The two ease tests at the end need no scene.
 */
#include "platform/tween/Tween.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/log/Log.h"
#include "platform/scene/Scene.h"
#include "platform/tween/TweenManager.h"
#include "support/SceneFixture.h"

namespace {

using engine::Ease;
using engine::Transform;
using engine::TweenHandle;
using testing_support::SceneFixture;
namespace Tween = engine::Tween;

// The smallest target Tween::Fade can take: Fadable gives it an alpha to drive, and being a
// component lets the scene destroy it. It starts opaque so that a fade to 0 has some way to go.
class Faded : public engine::Component, public engine::Fadable {
 public:
  float Alpha() const override { return alpha_; }
  void SetAlpha(float alpha) override { alpha_ = alpha; }

 private:
  float alpha_ = 1.0f;
};

// The dot product of two unit quaternions is the cosine of half the angle between them: for 30
// degrees apart it is about 0.966, whose acos is 15, doubled to 30. abs is there because q and -q
// are the same rotation, and min because rounding can lift the product just above 1, where acos
// gives NaN.
float AngleBetween(const glm::quat& a, const glm::quat& b) {
  return glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(a, b)))));
}

class TweenTest : public SceneFixture {
 protected:
  Transform& Made(const std::string& name = "o") { return Create(name).GetTransform(); }
};

TEST_F(TweenTest, TransformTweensReachTheirEndAndPassHalfwayOnALinearEase) {
  struct Case {
    std::string name;
    std::function<TweenHandle(Transform&)> start;
    std::function<glm::vec3(const Transform&)> read;
    glm::vec3 half;      // expected after 0.5 s
    glm::vec3 end;       // expected once done
    float endTolerance;  // 0: exactly
  };
  // Each object stands under a parent at (10, 0, 0), so that world and local really differ.
  const std::vector<Case> cases = {
      {"move",
       [](Transform& t) {
         // The target is a world position. The object starts at its parent's (10, 0, 0), so
         // halfway to (4, 0, -2) is (7, 0, -1); a mix-up with local space would show at once.
         return Tween::Move(t, {4, 0, -2}, 1.0f);
       },
       [](const Transform& t) { return t.Position(); },
       {7, 0, -1},
       {4, 0, -2},
       1e-5f},
      {"move local",
       [](Transform& t) {
         // Local values are written as given and must land exactly, whereas the world position
         // above passes through the parent and gets a small tolerance.
         return Tween::MoveLocal(t, {0, 2, 0}, 1.0f);
       },
       [](const Transform& t) { return t.LocalPosition(); },
       {0, 1, 0},
       {0, 2, 0},
       0},
      {"scale",
       [](Transform& t) { return Tween::Scale(t, 3.0f, 1.0f); },
       [](const Transform& t) { return t.LocalScale(); },
       {2, 2, 2},
       {3, 3, 3},
       0},
      // Two whole turns: at a quarter of the time the object faces backwards.
      {"turns",
       [](Transform& t) {
         // Beyond360 keeps the whole turns. By the shortest way, 720 degrees is no rotation at all
         // and the object would never face backwards. 360 degrees a second gives 180 after the
         // first 0.5 s.
         return Tween::RotateLocal(t, {0, 720, 0}, 2.0f, engine::RotateMode::Beyond360);
       },
       [](const Transform& t) { return t.LocalRotation() * glm::vec3(0, 0, 1); },
       {0, 0, -1},
       {0, 0, 1},
       1e-4f},
  };
  for (const auto& c : cases) {
    auto& parent = Create("parent " + c.name);
    parent.GetTransform().SetPosition({10, 0, 0});
    Transform& t = Create(c.name, &parent).GetTransform();
    c.start(t).SetEase(Ease::Linear);
    Simulate(0.5);
    EXPECT_NEAR(glm::distance(c.read(t), c.half), 0.0f, 0.05f) << c.name;
    // Together with the first 0.5 s this passes 2.1 s, longer than the longest case.
    Simulate(1.6);
    if (c.endTolerance == 0) {
      EXPECT_EQ(c.read(t), c.end) << c.name << " lands exactly on its end";
    } else {
      EXPECT_NEAR(glm::distance(c.read(t), c.end), 0.0f, c.endTolerance) << c.name;
    }
    EXPECT_TRUE(Tween::TweensOf(t).empty()) << c.name;
  }
}

TEST_F(TweenTest, ShortestRotationGoesTheShortWayRound) {
  Transform& t = Made();
  t.SetLocalEulerAngles({0, 350, 0});
  Tween::RotateLocal(t, {0, 10, 0}, 1.0f).SetEase(Ease::Linear);
  Simulate(0.5);
  // Halfway along the 20 degrees from 350 to 10 the yaw is about 0, which may read as slightly
  // more than 0 or slightly less than 360.
  const float yaw = t.LocalEulerAngles().y;
  EXPECT_TRUE(yaw < 1.0f || yaw > 359.0f) << "through 0, not 180: " << yaw;
  Simulate(0.6);
  EXPECT_LT(AngleBetween(t.LocalRotation(), engine::QuatFromEuler({0, 10, 0})), 0.01f);
}

TEST_F(TweenTest, PunchesSwingOutAndReturnExactlyToTheStart) {
  struct Case {
    std::string name;
    std::function<TweenHandle(Transform&)> start;
    std::function<float(const Transform&)> away;  // how far from the start
  };
  const glm::vec3 position(1, 2, 3);
  const glm::quat rotation = engine::QuatFromEuler({10, 20, 30});
  const glm::vec3 scale(1.5f, 1.5f, 1.5f);
  // Each distance is scaled by the size of its punch so that 1 means fully out: the position punch
  // is 1 long, the rotation punch 30 degrees, and (0.4, 0.4, 0.4) has a length of about 0.69.
  const std::vector<Case> cases = {
      {"position",
       [](Transform& t) {
         return Tween::PunchPosition(t, {0, 1, 0}, 0.5f, 10, 1);
       },
       [&](const Transform& t) { return glm::distance(t.LocalPosition(), position); }},
      {"rotation",
       [](Transform& t) {
         return Tween::PunchRotation(t, {0, 0, 30}, 0.5f, 8, 0.5f);
       },
       [&](const Transform& t) { return AngleBetween(t.LocalRotation(), rotation) / 30.0f; }},
      {"scale",
       [](Transform& t) {
         return Tween::PunchScale(t, {0.4f, 0.4f, 0.4f}, 0.5f, 6, 0);
       },
       [&](const Transform& t) { return glm::distance(t.LocalScale(), scale) / 0.69f; }},
  };
  for (const auto& c : cases) {
    Transform& t = Made(c.name);
    t.SetLocalPosition(position);
    t.SetLocalRotation(rotation);
    t.SetLocalScale(scale);
    c.start(t);
    float farthest = 0;
    // Stepping frame by frame catches the peak of the swing. The frames must outlast the 0.5 s
    // punch, because the exact comparisons below expect it to be over.
    for (int frame = 0; frame < 40; ++frame) {
      Step();
      farthest = std::max(farthest, c.away(t));
    }
    EXPECT_GT(farthest, 0.5f) << c.name << " swings most of the punch out";
    // All three values are compared after each punch, so a punch must also leave alone the two it
    // is not about.
    EXPECT_EQ(t.LocalPosition(), position) << c.name;
    EXPECT_EQ(t.LocalRotation(), rotation) << c.name;
    EXPECT_EQ(t.LocalScale(), scale) << c.name;
  }
}

TEST_F(TweenTest, ShakeStaysWithinItsStrengthAndFadesToRest) {
  Transform& t = Made();
  const glm::quat start = engine::QuatFromEuler({0, 45, 0});
  t.SetLocalRotation(start);
  Tween::ShakeRotation(t, 1.0f, {0, 0, 20}, 12, 90, true);
  std::vector<float> away;
  for (int frame = 0; frame < 66; ++frame) {
    Step();
    away.push_back(AngleBetween(t.LocalRotation(), start));
  }
  // Takes the largest angle in frames from up to but not including to, so to may be at most the
  // number of frames recorded.
  const auto peak = [&](std::size_t from, std::size_t to) {
    return *std::max_element(away.begin() + static_cast<std::ptrdiff_t>(from),
                             away.begin() + static_cast<std::ptrdiff_t>(to));
  };
  EXPECT_LE(peak(0, away.size()), 20.01f);
  EXPECT_GT(peak(0, 20), 10.0f) << "it shakes hard at first";
  EXPECT_LT(peak(40, 60), peak(0, 20) * 0.6f) << "and dies away";
  EXPECT_EQ(t.LocalRotation(), start) << "at rest, exactly";
}

TEST_F(TweenTest, CompletionCallbacksRunOnceInOrder) {
  auto& r = Rec();
  Transform& a = Made("a");
  Transform& b = Made("b");
  // Callbacks on one tween run in the order they were added, and a comes before b because it was
  // started first and both end together. The looping tween lasts 3 times 0.25 s, so it ends last,
  // and it reports once, not once a loop.
  Tween::Move(a, {1, 0, 0}, 0.5f).OnComplete(r.Callback("a1")).OnComplete(r.Callback("a2"));
  Tween::Move(b, {1, 0, 0}, 0.5f).OnComplete(r.Callback("b"));
  Tween::Value(0.0f, 1.0f, 0.25f, [](float) {}).SetLoops(3).OnComplete(r.Callback("looped"));
  Simulate(2.0);
  EXPECT_EQ(r.Entries(), (std::vector<std::string>{"a1", "a2", "b", "looped"}));
}

TEST_F(TweenTest, CompleteNowJumpsToTheEndWithOrWithoutCallbacks) {
  for (const bool withCallbacks : {true, false}) {
    // The recorder is shared by both passes, so the entry from the first must be cleared.
    auto& r = Rec();
    r.Clear();
    Transform& t = Made();
    t.SetLocalScale(glm::vec3(1));
    const TweenHandle tween =
        Tween::Scale(t, 2.0f, 1.0f).SetDelay(0.5f).OnComplete(r.Callback("done"));
    Step(3);
    // The delay is still running here, so completing must work on a tween that has not yet begun
    // to move its target.
    tween.Complete(withCallbacks);
    EXPECT_EQ(t.LocalScale(), glm::vec3(2)) << withCallbacks;
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(r.Entries().size(), withCallbacks ? 1u : 0u);
    // A scale that is neither the start nor the end: any late write by the tween would replace the
    // 5.
    t.SetLocalScale(glm::vec3(5));
    Simulate(2.0);
    EXPECT_EQ(t.LocalScale(), glm::vec3(5)) << "a completed tween never writes again";
    EXPECT_EQ(r.Entries().size(), withCallbacks ? 1u : 0u) << "nor calls back again";
    tween.Complete(true);
    EXPECT_EQ(r.Entries().size(), withCallbacks ? 1u : 0u) << "completing twice does nothing";
  }
}

TEST_F(TweenTest, TweensAreFoundKilledAndCompletedByTarget) {
  Transform& a = Made("a");
  Transform& b = Made("b");
  auto& faded = Create("label").AddComponent<Faded>();
  const TweenHandle moveA = Tween::Move(a, {1, 0, 0}, 1.0f);
  const TweenHandle scaleA = Tween::Scale(a, 2.0f, 1.0f);
  const TweenHandle moveB = Tween::Move(b, {1, 0, 0}, 1.0f);
  const TweenHandle fade = Tween::Fade(faded, 0.0f, 1.0f);
  int valueCalls = 0;
  // A value tween has no target of its own; SetTarget ties it to b's object, so it is found,
  // counted and completed along with moveB.
  const TweenHandle tied =
      Tween::Value(0.0f, 1.0f, 1.0f, [&](float) { ++valueCalls; }).SetTarget(b.Object());

  EXPECT_EQ(Tween::TweensOf(a), (std::vector<TweenHandle>{moveA, scaleA}));
  EXPECT_EQ(Tween::TweensOf(b), (std::vector<TweenHandle>{moveB, tied}));
  EXPECT_EQ(Tween::TweensOf(faded), (std::vector<TweenHandle>{fade}));
  EXPECT_FALSE(Tween::IsTweening(Create("idle")));

  Step(10);
  const glm::vec3 whereA = a.Position();
  EXPECT_EQ(Tween::Kill(a), 2);
  EXPECT_FALSE(moveA.IsActive());
  EXPECT_TRUE(moveB.IsActive());
  Step(10);
  EXPECT_EQ(a.Position(), whereA) << "killed where it was";

  EXPECT_EQ(Tween::Complete(b, false), 2);
  EXPECT_EQ(b.Position(), glm::vec3(1, 0, 0));
  // With true the tween is taken to its end before it is removed, where the plain Kill of a above
  // left the object on its way.
  EXPECT_EQ(Tween::Kill(faded, true), 1);
  EXPECT_EQ(faded.Alpha(), 0.0f) << "killed at its end";
  // Five were started: two killed on a, two completed on b and the fade.
  EXPECT_EQ(Tween::ActiveCount(), 0u);
}

TEST_F(TweenTest, ATweenStopsQuietlyWhenItsTargetIsDestroyed) {
  auto& r = Rec();
  auto& o = Create("doomed");
  auto& faded = Create("label").AddComponent<Faded>();
  const TweenHandle move =
      Tween::Move(o.GetTransform(), {5, 0, 0}, 1.0f).OnComplete(r.Callback("move"));
  const TweenHandle fade = Tween::Fade(faded, 0.0f, 1.0f).OnComplete(r.Callback("fade"));
  int calls = 0;
  Tween::Value(0, 10, 1.0f, [&](int) { ++calls; }).SetTarget(o);
  Step(5);
  GetScene().Destroy(o);
  // This destroys just the component, while the line before destroys a whole object; a tween must
  // notice either.
  GetScene().Destroy(faded);
  Step();
  const int callsAtDestruction = calls;
  Simulate(2.0);
  EXPECT_FALSE(move.IsActive());
  EXPECT_FALSE(fade.IsActive());
  EXPECT_TRUE(r.Entries().empty());
  // One further call is allowed, for a tween that notices the loss a frame later.
  EXPECT_LE(calls, callsAtDestruction + 1);
  move.Complete(true);  // harmless on a dead tween
  EXPECT_TRUE(r.Entries().empty());
}

TEST_F(TweenTest, LoopsRestartFromTheStart) {
  float value = -1;
  const TweenHandle tween =
      Tween::Value(0.0f, 1.0f, 1.0f, [&](float v) { value = v; }).SetEase(Ease::Linear).SetLoops(2);
  Simulate(1.5);
  // 1.5 s into loops of 1 s, one is complete and the second is halfway, at 0.5. After 2.1 s both
  // are done and the value stays at 1 without going back to the start.
  EXPECT_EQ(tween.CompletedLoops(), 1);
  EXPECT_NEAR(value, 0.5f, 0.02f);
  Simulate(0.6);
  EXPECT_EQ(value, 1.0f);
  EXPECT_FALSE(tween.IsActive());

  Transform& t = Made();
  // -1 loops without end. In 3.1 s there is room for 12 whole loops of 0.25 s, and the object is
  // then partway through the next. Complete still ends such a tween, at its end value.
  const TweenHandle forever = Tween::MoveLocal(t, {0, 0, 1}, 0.25f).SetLoops(-1);
  Simulate(3.1);
  EXPECT_TRUE(forever.IsActive());
  EXPECT_GE(forever.CompletedLoops(), 12);
  EXPECT_LT(t.LocalPosition().z, 1.0f);
  forever.Complete();
  EXPECT_EQ(t.LocalPosition(), glm::vec3(0, 0, 1));
}

TEST_F(TweenTest, ADelayedTweenStartsFromWhereItsTargetIsWhenTheDelayEnds) {
  Transform& t = Made();
  Tween::MoveLocal(t, {0, 0, 10}, 1.0f).SetDelay(0.5f).SetEase(Ease::Linear);
  Simulate(0.3);
  EXPECT_EQ(t.LocalPosition(), glm::vec3(0)) << "untouched during the delay";
  t.SetLocalPosition({0, 0, 6});
  // The start is read when the delay ends, so the tween goes from 6 to 10 and is at 8 halfway. Had
  // it been read at creation, going from 0 to 10 would give 5.
  Simulate(0.7);  // 0.5 s into the tween
  EXPECT_NEAR(t.LocalPosition().z, 8.0f, 0.1f);

  auto& r = Rec();
  Tween::DelayedCall(0.5f, r.Callback("called"));
  Simulate(0.4);
  EXPECT_TRUE(r.Entries().empty());
  Simulate(0.2);
  EXPECT_EQ(r.Entries(), std::vector<std::string>{"called"});
}

TEST_F(TweenTest, RealTimeTweensRunWhileGameTimeStandsStill) {
  float game = 0;
  float real = 0;
  Tween::Value(0.0f, 1.0f, 1.0f, [&](float v) { game = v; }).SetEase(Ease::Linear);
  Tween::Value(0.0f, 1.0f, 1.0f, [&](float v) { real = v; }).SetEase(Ease::Linear).SetRealTime();
  GetScene().GetClock().SetTimeScale(0.0f);
  Simulate(0.5);
  EXPECT_EQ(game, 0.0f);
  EXPECT_NEAR(real, 0.5f, 0.03f);
  Simulate(0.6);
  EXPECT_EQ(real, 1.0f);
  GetScene().GetClock().SetTimeScale(1.0f);
  // No game time passed while the scale was 0, so this tween still has its whole second to run.
  Simulate(1.1);
  EXPECT_EQ(game, 1.0f);
}

TEST_F(TweenTest, IntValuesRoundAndTheSetterIsCalledEveryFrame) {
  std::vector<int> seen;
  Tween::Value(0, 3, 0.5f, [&](int v) { seen.push_back(v); }).SetEase(Ease::Linear);
  Simulate(0.6);
  ASSERT_GE(seen.size(), 29u);
  EXPECT_EQ(seen.back(), 3);
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
  // With rounding, 1 stands for values from 0.5 to 1.5 and 2 for those from 1.5 to 2.5: equal
  // spans, hence equal numbers of frames on a linear ease.
  EXPECT_EQ(std::count(seen.begin(), seen.end(), 1), std::count(seen.begin(), seen.end(), 2))
      << "rounding, not truncation, shares the frames out evenly";
}

TEST_F(TweenTest, ATweenMadeInACallbackStartsInTheNextFrame) {
  float value = 0;
  Tween::Value(0.0f, 1.0f, 0.1f, [](float) {}).OnComplete([&] {
    Tween::Value(1.0f, 2.0f, 0.1f, [&](float v) { value = v; }).SetEase(Ease::Linear);
  });
  Simulate(0.1);
  // The new tween writes values from 1 up, so the first value other than 0 marks its first frame.
  // The limit of 1.25 is a quarter of its 0.1 s, and time carried over from the first tween would
  // go past it.
  while (value == 0) {
    Step();
  }
  EXPECT_LT(value, 1.25f) << "no time of the frame it was made in";
}

TEST_F(TweenTest, BadDurationsAndDelaysAreRefusedWithALogLine) {
  engine::ScopedLogCapture log;
  auto& r = Rec();
  Transform& t = Made();
  // NaN and -3 are both treated as 0, so the first step already writes the end value and runs the
  // callback.
  Tween::MoveLocal(t, {1, 1, 1}, std::nanf("")).SetDelay(-3).OnComplete(r.Callback("done"));
  Step();
  EXPECT_EQ(t.LocalPosition(), glm::vec3(1, 1, 1)) << "a zero-length tween ends at once";
  EXPECT_EQ(r.Entries(), std::vector<std::string>{"done"});
  EXPECT_TRUE(log.Contains("duration"));
  EXPECT_TRUE(log.Contains("delay"));
}

TEST(EaseTest, EveryEaseStartsAtZeroAndEndsAtOne) {
  // Relies on InOutElastic being the last ease and on the values having no gaps; an ease added
  // after it would not be covered.
  for (int i = 0; i <= static_cast<int>(Ease::InOutElastic); ++i) {
    const auto ease = static_cast<Ease>(i);
    EXPECT_EQ(engine::EaseValue(ease, 0.0f), 0.0f) << i;
    EXPECT_EQ(engine::EaseValue(ease, 1.0f), 1.0f) << i;
    // Times outside 0 to 1 are clamped, so a frame that runs past the end cannot overshoot.
    EXPECT_EQ(engine::EaseValue(ease, -2.0f), 0.0f) << i;
    EXPECT_EQ(engine::EaseValue(ease, 3.0f), 1.0f) << i;
  }
}

TEST(EaseTest, ShapesOfTheCurves) {
  struct Case {
    Ease ease;
    float at;
    float low;
    float high;
  };
  // Narrow ranges hold values that follow from the formula, such as 0.5 squared for InQuad or 1 -
  // 0.5 cubed = 0.875 for OutCubic. The Back and Elastic rows ask for results above 1 or below 0,
  // so users of an ease must not assume that it stays between its ends.
  const std::vector<Case> cases = {
      {Ease::Linear, 0.25f, 0.249f, 0.251f},     {Ease::InQuad, 0.5f, 0.249f, 0.251f},
      {Ease::OutQuad, 0.5f, 0.749f, 0.751f},     {Ease::InCubic, 0.5f, 0.124f, 0.126f},
      {Ease::OutCubic, 0.5f, 0.874f, 0.876f},    {Ease::InOutSine, 0.5f, 0.499f, 0.501f},
      {Ease::InSine, 0.5f, 0.28f, 0.30f},        {Ease::OutSine, 0.5f, 0.70f, 0.72f},
      {Ease::OutBack, 0.7f, 1.01f, 1.2f},        {Ease::InBack, 0.2f, -0.2f, -0.01f},
      {Ease::OutElastic, 0.2f, 1.01f, 1.5f},     {Ease::InOutQuad, 0.25f, 0.124f, 0.126f},
      {Ease::InOutCubic, 0.75f, 0.937f, 0.938f},
  };
  for (const auto& c : cases) {
    const float v = engine::EaseValue(c.ease, c.at);
    EXPECT_GE(v, c.low) << static_cast<int>(c.ease);
    EXPECT_LE(v, c.high) << static_cast<int>(c.ease);
  }
  engine::ScopedLogCapture log;
  EXPECT_EQ(engine::EaseFromName("OutBack"), Ease::OutBack);
  // An unknown name falls back to Linear, and the log names it.
  EXPECT_EQ(engine::EaseFromName("Wobbly"), Ease::Linear);
  EXPECT_TRUE(log.Contains("Wobbly"));
}

}  // namespace
