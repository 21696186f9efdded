/*
 * Runs rigid bodies through fixed physics steps and checks their motion against worked-out
 * numbers: switching between dynamic and kinematic, forces, drag, frozen axes, sleep, teleports
 * and interpolation. A test places balls and boxes with the fixture, changes a body or its
 * object's transform, advances with Steps() or Simulate(), and then compares the transform with
 * the velocity that the body reports. Tests that go through a table of cases call Restart() before
 * each one, so no body carries over.
 */
#include <cmath>
#include <cstring>
#include <functional>

#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "platform/log/Log.h"
#include "platform/scene/Scene.h"

namespace {

using engine::ForceMode;
using engine::Rigidbody;
using engine::RigidbodyConstraints;
using engine::SceneObject;
using physics_testing::PhysicsFixture;
using physics_testing::PhysicsProbe;

// The expected values below are worked out from these two, so they have to match the step and the
// default gravity of the world under test. Fifty steps make one second.
constexpr float kStep = 0.02f;
constexpr float kG = 9.81f;

using RigidbodyTest = PhysicsFixture;

TEST_F(RigidbodyTest, DynamicMadeKinematicStopsAndFollowsItsObject) {
  auto& ball = Ball("ball", {0, 5, 0});
  // Ten steps fall 9.81 * 0.02 * 0.02 * 55 = 0.22 m, so the ball is near y = 4.78 and moving when
  // it is switched.
  Steps(10);
  ASSERT_LT(ball.GetTransform().Position().y, 4.9f);
  Body(ball).SetIsKinematic(true);
  // The velocity is gone at once, before any step has run.
  EXPECT_EQ(Body(ball).Velocity(), glm::vec3(0.0f));
  const glm::vec3 held = ball.GetTransform().Position();
  Steps(10);
  EXPECT_EQ(ball.GetTransform().Position(), held);
  ball.GetTransform().SetPosition({1, 5, 0});
  Steps(1);
  EXPECT_EQ(ball.GetTransform().Position(), glm::vec3(1, 5, 0));
}

TEST_F(RigidbodyTest, KinematicBodiesPushDynamicOnesWithTheirMovement) {
  // A paddle driven by its script each step.
  class Drive : public engine::Component {
   public:
    // 0.04 m in each 0.02 s step is 2 m/s. Nobody sets that velocity; the body has to work it out
    // from how its object moved.
    void OnFixedStep() override { GetTransform().Translate({0.04f, 0, 0}, engine::Space::World); }
  };
  auto& paddle = Box("paddle", {-1, 0, 0}, {0.2f, 1, 1});
  auto& paddleBody = paddle.AddComponent<Rigidbody>();
  paddleBody.SetIsKinematic(true);
  paddle.AddComponent<Drive>();
  auto& ball = Ball("ball", {0, 0, 0});
  Body(ball).SetUseGravity(false);
  // After five steps the paddle's front face has gone from x = -0.9 to -0.7, still short of the
  // ball at 0, so the paddle's speed can be read before they touch. The 40 steps after that carry
  // the face past the ball's starting point.
  Steps(5);
  EXPECT_NEAR(paddleBody.Velocity().x, 2.0f, 1e-3f);
  EXPECT_EQ(Body(ball).Velocity(), glm::vec3(0.0f));
  Steps(40);
  EXPECT_GT(Body(ball).Velocity().x, 1.0f);
  EXPECT_GT(ball.GetTransform().Position().x, paddle.GetTransform().Position().x);
}

TEST_F(RigidbodyTest, KinematicMadeDynamicKeepsItsPlaceAndStartsFromRest) {
  auto& ball = Ball("ball", {0, 5, 0});
  auto& body = Body(ball);
  body.SetIsKinematic(true);
  // Switch back and forth: every dynamic spell falls from where the kinematic one left it.
  for (int round = 0; round < 4; ++round) {
    const float x = static_cast<float>(round);
    // A new x each round, so a body that fell from an earlier round's place would be noticed.
    ball.GetTransform().SetPosition({x, 5, 0});
    Steps(3);
    body.SetIsKinematic(false);
    EXPECT_EQ(body.Velocity(), glm::vec3(0.0f)) << round;
    EXPECT_FALSE(body.IsSleeping()) << round;
    Steps(1);
    // Exact on purpose: the sideways jump made while kinematic must not leave any sideways speed
    // behind.
    EXPECT_EQ(ball.GetTransform().Position().x, x) << round;
    // One step of gravity from rest, 9.81 * 0.02 = 0.196 m/s downwards. Speed left over from an
    // earlier round would show here.
    EXPECT_NEAR(body.Velocity().y, -kG * kStep, 1e-4f) << round;
    EXPECT_LT(ball.GetTransform().Position().y, 5.0f) << round;
    body.SetIsKinematic(true);
  }
}

TEST_F(RigidbodyTest, AVelocitySetWhileKinematicIsTakenWhenMadeDynamic) {
  struct Case {
    std::string name;
    bool setBeforeSwitch;
  };
  for (const Case& c : {Case{"before", true}, Case{"after", false}}) {
    Restart();
    auto& ball = Ball("ball", {0, 5, 0});
    auto& body = Body(ball);
    body.SetUseGravity(false);
    body.SetIsKinematic(true);
    Steps(2);
    if (c.setBeforeSwitch) {
      // The value is kept for later but not reported: a kinematic body's Velocity() is that of its
      // movement, which is zero here.
      body.SetVelocity({3, 0, 0});
      EXPECT_EQ(body.Velocity(), glm::vec3(0.0f)) << c.name;  // kinematic: its movement's
    }
    body.SetIsKinematic(false);
    if (!c.setBeforeSwitch) body.SetVelocity({3, 0, 0});
    EXPECT_EQ(body.Velocity(), glm::vec3(3, 0, 0)) << c.name;
    Steps(10);
    // 3 m/s over ten steps of 0.02 s is 0.6 m, whichever side of the switch the velocity was set
    // on.
    EXPECT_NEAR(ball.GetTransform().Position().x, 3.0f * 10 * kStep, 1e-4f) << c.name;
  }
}

TEST_F(RigidbodyTest, SwitchingInsideACallbackTakesEffectWhenTheStepEnds) {
  class Catch : public engine::Component {
   public:
    void OnTriggerEnter(engine::Collider& other) override {
      auto* body = other.AttachedRigidbody();
      body->SetIsKinematic(true);
      // The flag reads true at once although the step is still running; the ball itself is only
      // held from the end of that step.
      EXPECT_TRUE(body->IsKinematic());
      EXPECT_TRUE(engine::PhysicsWorld::Of(GetScene()).Stepping());
    }
  };
  auto& net = Box("net", {0, 0, 0}, {1, 0.4f, 1}, true);
  net.AddComponent<Catch>();
  auto& ball = Ball("ball", {0, 1, 0});
  Simulate(1.0);
  const glm::vec3 caught = ball.GetTransform().Position();
  // The net reaches 0.2 from its middle and the ball 0.12 from its own, so they overlap while the
  // ball is within 0.32. It arrives at about 3.7 m/s, some 0.07 m a step, and so cannot pass
  // through that band between two steps.
  EXPECT_LT(caught.y, 0.2f + 0.12f);
  EXPECT_GT(caught.y, -0.2f - 0.12f);
  // A second of further steps shows that the ball is really held and not just slowed.
  Simulate(1.0);
  EXPECT_EQ(ball.GetTransform().Position(), caught);
}

TEST_F(RigidbodyTest, ForcesAndImpulsesChangeVelocityByTheirMode) {
  struct Case {
    ForceMode mode;
    float afterCall;  // x velocity right after the call
    float afterStep;  // and once a step has run
  };
  // Mass 2, push of 4 along x, gravity off.
  const std::vector<Case> cases = {
      {ForceMode::Force, 0.0f, 4.0f / 2.0f * kStep},
      {ForceMode::Acceleration, 0.0f, 4.0f * kStep},
      {ForceMode::Impulse, 2.0f, 2.0f},
      {ForceMode::VelocityChange, 4.0f, 4.0f},
  };
  for (const auto& c : cases) {
    Restart();
    auto& ball = Ball("ball", {0, 0, 0});
    auto& body = Body(ball);
    body.SetUseGravity(false);
    body.SetMass(2.0f);
    Steps(1);
    body.AddForce({4, 0, 0}, c.mode);
    EXPECT_NEAR(body.Velocity().x, c.afterCall, 1e-5f) << static_cast<int>(c.mode);
    Steps(1);
    EXPECT_NEAR(body.Velocity().x, c.afterStep, 1e-5f) << static_cast<int>(c.mode);
    // A force acts for one step only.
    Steps(1);
    EXPECT_NEAR(body.Velocity().x, c.afterStep, 1e-5f) << static_cast<int>(c.mode);
  }
}

TEST_F(RigidbodyTest, TorqueImpulseSpinsBySolidSphereInertia) {
  auto& ball = Ball("ball", {0, 0, 0}, 0.5f);
  auto& body = Body(ball);
  body.SetUseGravity(false);
  Steps(1);
  // I = 2/5 m r^2 = 0.1 for a 1 kg ball of radius 0.5.
  body.AddTorque({0, 1, 0}, ForceMode::Impulse);
  // An impulse of 1 over an inertia of 0.1 is 10 rad/s, reported right after the call.
  EXPECT_NEAR(body.AngularVelocity().y, 10.0f, 1e-3f);
  Steps(5);
  // Five steps are 0.1 s, so at about 10 rad/s the ball has turned by roughly 1 rad, or 57
  // degrees.
  EXPECT_NEAR(ball.GetTransform().EulerAngles().y,
              glm::degrees(body.AngularVelocity().y * 5 * kStep), 1.0f);
}

TEST_F(RigidbodyTest, KinematicBodiesIgnoreForces) {
  auto& ball = Ball("ball", {0, 0, 0});
  auto& body = Body(ball);
  // Gravity is left on, so staying at the origin shows that a kinematic body ignores it along with
  // the pushes.
  body.SetIsKinematic(true);
  body.AddForce({5, 0, 0}, ForceMode::Impulse);
  body.AddTorque({5, 0, 0}, ForceMode::Impulse);
  Steps(3);
  EXPECT_EQ(ball.GetTransform().Position(), glm::vec3(0.0f));
  EXPECT_EQ(body.Velocity(), glm::vec3(0.0f));
}

TEST_F(RigidbodyTest, DragDecaysVelocityExponentially) {
  auto& ball = Ball("ball", {0, 0, 0});
  auto& body = Body(ball);
  body.SetUseGravity(false);
  body.SetDrag(1.0f);
  body.SetVelocity({10, 0, 0});
  Steps(50);
  // The tolerance tells true exponential decay from a plain factor per step: 10 * exp(-1) is
  // 3.679, while multiplying by 1 - 0.02 fifty times would give 3.642.
  EXPECT_NEAR(body.Velocity().x, 10.0f * std::exp(-1.0f), 0.01f);
  body.SetAngularDrag(2.0f);
  body.SetAngularVelocity({0, 0, 5});
  Steps(50);
  EXPECT_NEAR(body.AngularVelocity().z, 5.0f * std::exp(-2.0f), 0.01f);
}

TEST_F(RigidbodyTest, ConstraintsFreezeAxesUntilReleased) {
  struct Case {
    std::string name;
    RigidbodyConstraints constraints;
    bool falls;
    bool spins;
  };
  const std::vector<Case> cases = {
      {"none", RigidbodyConstraints::None, true, true},
      {"position y", RigidbodyConstraints::FreezePositionY, false, true},
      {"rotation", RigidbodyConstraints::FreezeRotation, true, false},
      {"all", RigidbodyConstraints::FreezeAll, false, false},
  };
  for (const auto& c : cases) {
    Restart();
    auto& ball = Ball("ball", {0, 5, 0});
    auto& body = Body(ball);
    body.SetConstraints(c.constraints);
    body.SetVelocity({0, -2, 0});  // a frozen axis loses a scripted velocity too
    body.AddTorque({0, 0, 0.1f}, ForceMode::Impulse);
    Steps(10);
    // Both checks compare a yes or no with the table. Rotation is compared exactly, so a frozen
    // body may not turn even slightly.
    EXPECT_EQ(ball.GetTransform().Position().y < 5.0f, c.falls) << c.name;
    EXPECT_EQ(ball.GetTransform().Rotation() != glm::quat(1, 0, 0, 0), c.spins) << c.name;
    // Released, it falls again.
    body.SetConstraints(RigidbodyConstraints::None);
    // Measured after the release, so that only the fall from here on counts. A body that has been
    // held still has to start moving again by itself.
    const float y = ball.GetTransform().Position().y;
    Steps(5);
    EXPECT_LT(ball.GetTransform().Position().y, y) << c.name;
  }
}

TEST_F(RigidbodyTest, GravityCanBeTurnedOffOrChanged) {
  auto& floating = Ball("floating", {0, 5, 0});
  Body(floating).SetUseGravity(false);
  auto& falling = Ball("falling", {2, 5, 0});
  World().SetGravity({0, -1, 0});
  Steps(50);
  EXPECT_EQ(floating.GetTransform().Position(), glm::vec3(0, 5, 0));
  // After one second under 1 m/s^2 (stepped semi-implicitly).
  EXPECT_NEAR(falling.GetTransform().Position().y, 5.0f - 0.5f, 0.02f);
  EXPECT_NEAR(Body(falling).Velocity().y, -1.0f, 1e-4f);
  // The body has hung still for a second; turning gravity back on has to set it moving without any
  // other push.
  Body(floating).SetUseGravity(true);
  Steps(5);
  EXPECT_LT(floating.GetTransform().Position().y, 5.0f);
}

TEST_F(RigidbodyTest, SleepingNeverSwallowsAScriptedChange) {
  struct Case {
    std::string name;
    // Gets the object as well as the body, since the teleport goes through the transform and never
    // touches the body.
    std::function<void(Rigidbody&, SceneObject&)> nudge;
  };
  const std::vector<Case> cases = {
      {"velocity",
       [](Rigidbody& b, SceneObject&) {
         b.SetVelocity({1, 0, 0});
       }},
      {"impulse",
       [](Rigidbody& b, SceneObject&) {
         b.AddForce({1, 0, 0}, ForceMode::Impulse);
       }},
      {"force",
       [](Rigidbody& b, SceneObject&) {
         b.AddForce({100, 0, 0});
       }},
      {"velocity after Sleep()",
       [](Rigidbody& b, SceneObject&) {
         // Put to sleep by hand first: a velocity set after that still has to wake it.
         b.Sleep();
         b.SetVelocity({1, 0, 0});
       }},
      {"teleport",
       [](Rigidbody&, SceneObject& o) {
         o.GetTransform().SetPosition({1, 1, 0});
       }},
  };
  for (const auto& c : cases) {
    Restart();
    Box("floor", {0, -0.5f, 0}, {20, 1, 20});
    // The floor's top is at y = 0, so the ball starts out resting on it and has four seconds to
    // fall asleep.
    auto& ball = Ball("ball", {0, 0.12f, 0});
    auto& body = Body(ball);
    Simulate(4.0);
    ASSERT_TRUE(body.IsSleeping()) << c.name;
    c.nudge(body, ball);
    Steps(3);
    EXPECT_FALSE(body.IsSleeping()) << c.name;
    EXPECT_GT(ball.GetTransform().Position().x, 0.005f) << c.name;
  }
}

TEST_F(RigidbodyTest, BodiesBelowTheSimulationFloorStopUntilToldToMove) {
  World().SetSimulationFloor(-2.0f);
  auto& ball = Ball("ball", {0, 0, 0});
  auto& body = Body(ball);
  Simulate(2.0);
  const glm::vec3 stopped = ball.GetTransform().Position();
  // The ball passes -2 at about 6.3 m/s, or 0.13 m a step, so it stops just below the floor. The
  // simulation floor is a limit and not a surface: nothing holds the ball at -2 itself.
  EXPECT_LT(stopped.y, -2.0f);
  EXPECT_GT(stopped.y, -3.0f);
  EXPECT_TRUE(body.IsSleeping());
  Simulate(1.0);
  EXPECT_EQ(ball.GetTransform().Position(), stopped);
  // Moving the object back above the limit is enough; there is no separate call to wake the body.
  ball.GetTransform().SetPosition({0, 0, 0});
  Steps(5);
  EXPECT_FALSE(body.IsSleeping());
  EXPECT_LT(ball.GetTransform().Position().y, 0.0f);
}

TEST_F(RigidbodyTest, DynamicBodiesMoveTheirObjectUnderAParent) {
  auto& rack = Create("rack");
  rack.GetTransform().SetPosition({10, 0, 0});
  // Turned and scaled, so the ball's local position differs from its world one and a mix-up of the
  // two would show. The fall itself is to run straight down in world space.
  rack.GetTransform().SetEulerAngles({0, 90, 0});
  rack.GetTransform().SetLocalScale(glm::vec3(2.0f));
  auto& ball = Ball("ball", {10, 5, 0}, 0.12f, &rack);
  Steps(25);
  const glm::vec3 world = ball.GetTransform().Position();
  EXPECT_NEAR(world.x, 10.0f, 1e-4f);
  EXPECT_NEAR(world.z, 0.0f, 1e-4f);
  // Half a second of falling is 1.226 m by the formula and 1.275 m in steps of 0.02 s; the
  // difference of 0.049 just fits the tolerance.
  EXPECT_NEAR(world.y, 5.0f - 0.5f * kG * 0.25f, 0.05f);
  const glm::vec3 local = ball.GetTransform().LocalPosition();
  EXPECT_NEAR(glm::length(rack.GetTransform().TransformPoint(local) - world), 0.0f, 1e-4f);
  // Moving the parent carries the child, and the body with it.
  rack.GetTransform().SetPosition({20, 0, 0});
  Steps(1);
  EXPECT_NEAR(ball.GetTransform().Position().x, 20.0f, 1e-3f);
}

TEST_F(RigidbodyTest, MovingTheObjectTeleportsTheBodyKeepingItsVelocity) {
  auto& ball = Ball("ball", {0, 5, 0});
  auto& body = Body(ball);
  Steps(10);
  const glm::vec3 velocity = body.Velocity();
  ball.GetTransform().SetPosition({3, 10, 0});
  Steps(1);
  EXPECT_EQ(ball.GetTransform().Position().x, 3.0f);
  // Gravity is added to the kept velocity before the move: -1.96 becomes -2.16 m/s, and one step
  // of that leads to about 9.957. Had the teleport reset the velocity, y would be near 9.996.
  EXPECT_NEAR(ball.GetTransform().Position().y, 10.0f + (velocity.y - kG * kStep) * kStep, 1e-4f);
}

TEST_F(RigidbodyTest, InterpolationOnlyChangesWhereTheBodyIsDrawn) {
  // Plays the same throw with or without interpolation and returns the position after each step,
  // so that the two runs can be compared.
  const auto run = [this](bool interpolate) {
    Restart();
    auto& ball = Ball("ball", {0, 5, 0});
    Body(ball).SetVelocity({2, 3, 0});
    if (interpolate) Body(ball).SetInterpolation(engine::RigidbodyInterpolation::Interpolate);
    std::vector<glm::vec3> poses;
    glm::vec3 last = ball.GetTransform().Position();
    glm::vec3 before = last;
    for (int frame = 0; frame < 60; ++frame) {
      Step();
      const glm::vec3 now = ball.GetTransform().Position();
      // `before` and `last` keep the two latest distinct positions, the range in which an
      // interpolated body may be drawn. If a pass leaves the ball where it was, the range stays.
      if (now != last) {
        before = last;
        last = now;
      }
      poses.push_back(now);
      const glm::vec3 drawn = Body(ball).RenderPosition();
      if (interpolate) {
        // Between the last two steps.
        EXPECT_GE(drawn.x, std::min(before.x, now.x) - 1e-5f);
        EXPECT_LE(drawn.x, std::max(before.x, now.x) + 1e-5f);
      } else {
        EXPECT_EQ(drawn, now);
      }
    }
    return poses;
  };
  const auto plain = run(false);
  const auto smooth = run(true);
  ASSERT_EQ(plain.size(), smooth.size());
  // Compares the bits and not rounded values: interpolation must not leak into the simulation at
  // all. The sizes are checked first because memcmp() reads as many bytes from both.
  EXPECT_EQ(std::memcmp(plain.data(), smooth.data(), plain.size() * sizeof(glm::vec3)), 0);
}

TEST_F(RigidbodyTest, BadSettingsAreRefusedWithALogLine) {
  auto& ball = Ball("ball", {0, 0, 0});
  auto& body = Body(ball);
  engine::ScopedLogCapture captured;
  body.SetMass(-1.0f);
  // NaN is false in every ordered comparison, so a plain check for "less than zero" would let it
  // through.
  body.SetDrag(std::nanf(""));
  body.SetVelocity({INFINITY, 0, 0});
  // A refused value leaves the old one in place, here the defaults of mass 1, no drag and no
  // velocity, and each refusal logs exactly one line.
  EXPECT_EQ(body.Mass(), 1.0f);
  EXPECT_EQ(body.Drag(), 0.0f);
  EXPECT_EQ(body.Velocity(), glm::vec3(0.0f));
  EXPECT_TRUE(captured.Contains("mass -1"));
  EXPECT_EQ(captured.Lines().size(), 3u);
}

}  // namespace
