/*
 * Checks when trigger enter and exit hooks are called, in what order and on which components.
 * Probes on the goals and balls write what they hear into the fixture's shared recorder, and the
 * tests compare that log with an exact list, so order matters as much as content. Many tests start
 * the ball inside the goal with gravity off, which makes the overlap itself the event. The table
 * tests restart the scene and clear the recorder for each case, so that entries do not carry over.
 */
#include <functional>

#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "platform/physics/CompoundCollider.h"
#include "platform/scene/Scene.h"

namespace {

using engine::SceneObject;
using physics_testing::PhysicsFixture;
using physics_testing::PhysicsProbe;

class PhysicsTriggerTest : public PhysicsFixture {
 public:
  // Public because the Thrower component below calls it from outside the fixture, where the
  // protected Ball and Body are out of reach.
  SceneObject& MakeBall() {
    auto& ball = Ball("ball", {0, 0, 0});
    Body(ball).SetUseGravity(false);
    return ball;
  }
};

TEST_F(PhysicsTriggerTest, BallThroughRingMeetsStackedTriggersInOrder) {
  // A hoop rim of capsules, and below it two goal volumes stacked one on the other.
  auto& ring = Create("ring");
  ring.GetTransform().SetPosition({0, 3, 0});
  ring.AddComponent<engine::CompoundCollider>().AddRing({0, 0, 0}, 0.25f, 0.02f, 12);
  // The volumes share a face at y = 2.6: top spans 2.6 to 2.9 and bottom 2.3 to 2.6. A ball of
  // radius 0.12 reaches bottom when its centre is at 2.72 but leaves top only at 2.48, so it
  // enters the second before it exits the first.
  auto& top = Box("top", {0, 2.75f, 0}, {0.4f, 0.3f, 0.4f}, true);
  auto& bottom = Box("bottom", {0, 2.45f, 0}, {0.4f, 0.3f, 0.4f}, true);
  top.AddComponent<PhysicsProbe>(Rec(), "top");
  bottom.AddComponent<PhysicsProbe>(Rec(), "bottom");
  auto& ball = Ball("ball", {0, 3.6f, 0});
  ball.AddComponent<PhysicsProbe>(Rec(), "ball");

  Simulate(1.5);
  // Within a pair the goal's probe is heard before the ball's. The probes also record contacts, so
  // a touch of the rim would add an entry and fail the comparison.
  EXPECT_EQ(Rec().Entries(), (std::vector<std::string>{"top:enter:ball", "ball:enter:top",        //
                                                       "bottom:enter:ball", "ball:enter:bottom",  //
                                                       "top:exit:ball", "ball:exit:top",          //
                                                       "bottom:exit:ball", "ball:exit:bottom"}));
  // It fell cleanly through the hole: nothing touched the rim.
  EXPECT_LT(ball.GetTransform().Position().y, 2.0f);
  EXPECT_NEAR(ball.GetTransform().Position().x, 0.0f, 1e-4f);
}

// The enter and exit entries only.
std::vector<std::string> TriggerEntries(const testing_support::Recorder& r) {
  // Contacts are left out because a goal that stops being a trigger turns solid around the ball,
  // and what that adds to the log is not the point of these tests.
  std::vector<std::string> out;
  for (const auto& e : r.Entries()) {
    if (e.find(":enter:") != std::string::npos || e.find(":exit:") != std::string::npos)
      out.push_back(e);
  }
  return out;
}

TEST_F(PhysicsTriggerTest, LeavingTheWorldInsideATriggerDeliversTheExit) {
  struct Case {
    std::string name;
    std::function<void(engine::Scene&, SceneObject& ball, SceneObject& goal)> leave;
    std::vector<std::string> exits;  // what is heard once the next physics step has run
  };
  // An object that is destroyed or deactivated hears nothing itself, so the exit reaches just the
  // other side. Where a collider or body merely changes, both objects stay active and both hear
  // it.
  const std::vector<Case> cases = {
      {"destroy ball", [](auto& s, auto& ball, auto&) { s.Destroy(ball); }, {"goal:exit:ball"}},
      {"destroy goal", [](auto& s, auto&, auto& goal) { s.Destroy(goal); }, {"ball:exit:goal"}},
      {"deactivate ball",
       [](auto&, auto& ball, auto&) { ball.SetActive(false); },
       {"goal:exit:ball"}},
      {"deactivate goal",
       [](auto&, auto&, auto& goal) { goal.SetActive(false); },
       {"ball:exit:goal"}},
      {"goal no longer a trigger",
       [](auto&, auto&, auto& goal) {
         // In a generic lambda the type of goal is deduced, so the template keyword is needed for
         // < to be read as the start of template arguments.
         goal.template GetComponent<engine::BoxCollider>()->SetIsTrigger(false);
       },
       {"goal:exit:ball", "ball:exit:goal"}},
      {"ball collider disabled",
       [](auto&, auto& ball, auto&) {
         ball.template GetComponent<engine::SphereCollider>()->SetEnabled(false);
       },
       {"goal:exit:ball", "ball:exit:goal"}},
      // Without its body the ball is static, and static pairs are not reported.
      {"ball body disabled",
       [](auto&, auto& ball, auto&) { Body(ball).SetEnabled(false); },
       {"goal:exit:ball", "ball:exit:goal"}},
  };
  for (const auto& c : cases) {
    Restart();
    Rec().Clear();
    auto& goal = Box("goal", {0, 0, 0}, {1, 1, 1}, true);
    goal.AddComponent<PhysicsProbe>(Rec(), "goal");
    auto& ball = Ball("ball", {0, 0, 0});
    Body(ball).SetUseGravity(false);
    ball.AddComponent<PhysicsProbe>(Rec(), "ball");
    Steps(2);
    // The overlap must be established first, as an exit can only be expected for a pair that has
    // entered.
    ASSERT_EQ(TriggerEntries(Rec()),
              (std::vector<std::string>{"goal:enter:ball", "ball:enter:goal"}))
        << c.name;
    Rec().Clear();
    c.leave(GetScene(), ball, goal);
    // Runs a whole frame before physics steps are counted, because a destroyed object stays in the
    // world until the frame ends.
    Step();
    Steps(2);
    EXPECT_EQ(TriggerEntries(Rec()), c.exits) << c.name;
  }
}

TEST_F(PhysicsTriggerTest, ComingBackInsideEntersAgain) {
  auto& goal = Box("goal", {0, 0, 0}, {1, 1, 1}, true);
  goal.AddComponent<PhysicsProbe>(Rec(), "goal");
  auto& ball = Ball("ball", {0, 0, 0});
  Body(ball).SetUseGravity(false);
  Steps(2);
  ball.SetActive(false);
  // The exit is heard at once, not at the next step.
  EXPECT_EQ(TriggerEntries(Rec()), (std::vector<std::string>{"goal:enter:ball", "goal:exit:ball"}));
  Steps(2);
  ball.SetActive(true);
  // The steps spent away must add nothing: the final list has a single exit between the two
  // enters.
  Steps(2);
  EXPECT_EQ(TriggerEntries(Rec()),
            (std::vector<std::string>{"goal:enter:ball", "goal:exit:ball", "goal:enter:ball"}));
}

TEST_F(PhysicsTriggerTest, ABallMadeDuringAStepHearsItsTriggersBeforeItStarts) {
  class Starter : public engine::Component {
   public:
    explicit Starter(testing_support::Recorder& r) : r_(&r) {}
    void OnStart() override { r_->Add("ball:start"); }

   private:
    testing_support::Recorder* r_;
  };
  // Throws a ball into the goal from a per-step hook, after this frame's OnStart hooks ran.
  class Thrower : public engine::Component {
   public:
    Thrower(PhysicsTriggerTest& test, testing_support::Recorder& r) : test_(&test), r_(&r) {}
    void OnFixedStep() override {
      // The hook runs at each physics step, but a second ball would add entries of its own.
      if (thrown_) return;
      thrown_ = true;
      auto& ball = test_->MakeBall();
      ball.AddComponent<PhysicsProbe>(*r_, "ball");
      ball.AddComponent<Starter>(*r_);
    }

   private:
    PhysicsTriggerTest* test_;
    testing_support::Recorder* r_;
    bool thrown_ = false;
  };
  Box("goal", {0, 0, 0}, {1, 1, 1}, true);
  Create("thrower").AddComponent<Thrower>(*this, Rec());
  Steps(3);
  // Stops the test here if entries are missing, since the lines below index the first two.
  ASSERT_GE(Rec().Entries().size(), 2u);
  // The ball is made before the step's simulation, which already finds it inside the goal, while
  // its OnStart has to wait for a later point. A component's trigger hooks must therefore not
  // count on OnStart having run.
  EXPECT_EQ(Rec().Entries()[0], "ball:enter:goal");
  EXPECT_EQ(Rec().Entries()[1], "ball:start");
}

TEST_F(PhysicsTriggerTest, HooksReachEnabledComponentsOfTheColliderAndOfItsBody) {
  Box("goal", {0, 0, 0}, {1, 1, 1}, true);
  auto& ball = Create("ball");
  ball.GetTransform().SetPosition({0, 0, 0});
  ball.AddComponent<engine::Rigidbody>().SetUseGravity(false);
  ball.AddComponent<PhysicsProbe>(Rec(), "body");
  ball.AddComponent<PhysicsProbe>(Rec(), "off").SetEnabled(false);
  auto& shell = Create("shell", &ball);
  // The shell has a collider but no body of its own, so it belongs to the body on its parent.
  shell.AddComponent<engine::SphereCollider>().SetRadius(0.2f);
  shell.AddComponent<PhysicsProbe>(Rec(), "shell");
  Steps(2);
  // The collider's own object hears first, then the object with the body. The disabled probe stays
  // silent, and the goal has none.
  EXPECT_EQ(Rec().Entries(), (std::vector<std::string>{"shell:enter:goal", "body:enter:goal"}));
}

TEST_F(PhysicsTriggerTest, PairsNeedABodyOnOneSide) {
  struct Case {
    std::string name;
    bool body;
    bool kinematic;
    bool heard;
  };
  // A kinematic body is enough for a pair to be reported; what silences the first case is having
  // no body on either side.
  const std::vector<Case> cases = {
      {"static box", false, false, false},
      {"kinematic box", true, true, true},
      {"dynamic box", true, false, true},
  };
  for (const auto& c : cases) {
    Restart();
    Rec().Clear();
    auto& goal = Box("goal", {0, 0, 0}, {1, 1, 1}, true);
    goal.AddComponent<PhysicsProbe>(Rec(), "goal");
    // The box starts well clear of the goal, from x = 2.75 against the goal's edge at 0.5, so the
    // enter can come only from the move below.
    auto& box = Box("box", {3, 0, 0}, {0.5f, 0.5f, 0.5f});
    if (c.body) {
      auto& rb = box.AddComponent<engine::Rigidbody>();
      rb.SetUseGravity(false);
      rb.SetIsKinematic(c.kinematic);
    }
    Steps(2);
    // A script carries the box into the goal.
    box.GetTransform().SetPosition({0, 0, 0});
    Steps(3);
    EXPECT_EQ(TriggerEntries(Rec()),
              c.heard ? std::vector<std::string>{"goal:enter:box"} : std::vector<std::string>{})
        << c.name;
  }
}

}  // namespace
