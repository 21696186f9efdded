#include <cmath>
#include <functional>

#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "platform/physics/CompoundCollider.h"
#include "platform/scene/Scene.h"

namespace {

using engine::Component;
using engine::Contact;
using engine::SceneObject;
using physics_testing::PhysicsFixture;
using physics_testing::PhysicsProbe;
using testing_support::Recorder;

class PhysicsContactTest : public PhysicsFixture {
 public:
  void MakeFloor() { Box("floor", {0, -2.5f, 0}, {4, 1, 4}); }
};

// Notes the physics step in which each contact began.
class StepCounter : public Component {
 public:
  explicit StepCounter(engine::PhysicsWorld& world) : world_(&world) {}
  void OnContactBegin(const Contact& contact) override {
    steps.push_back(world_->StepCount());
    others.push_back(contact.otherObject->Name());
    speeds.push_back(contact.relativeSpeed);
    points.push_back(contact.point);
    normals.push_back(contact.normal);
  }
  std::vector<std::uint64_t> steps;
  std::vector<std::string> others;
  std::vector<float> speeds;
  std::vector<glm::vec3> points;
  std::vector<glm::vec3> normals;

 private:
  engine::PhysicsWorld* world_;
};

TEST_F(PhysicsContactTest, ContactBeginsAreCountedPerStep) {
  auto& floor = Box("floor", {0, -0.5f, 0}, {10, 1, 10});
  auto& floorCount = floor.AddComponent<StepCounter>(World());
  std::vector<StepCounter*> ballCounts;
  for (int i = 0; i < 3; ++i) {
    auto& ball = Ball("ball" + std::to_string(i), {static_cast<float>(i) - 1.0f, 1.12f, 0});
    ballCounts.push_back(&ball.AddComponent<StepCounter>(World()));
  }
  Simulate(3.0);

  // All three land in the same step; resting on the floor begins nothing more.
  ASSERT_EQ(floorCount.steps.size(), 3u);
  EXPECT_EQ(floorCount.steps[0], floorCount.steps[1]);
  EXPECT_EQ(floorCount.steps[0], floorCount.steps[2]);
  EXPECT_EQ(floorCount.others, (std::vector<std::string>{"ball0", "ball1", "ball2"}));
  const float impact = std::sqrt(2.0f * 9.81f * 1.0f);
  for (std::size_t i = 0; i < 3; ++i) {
    ASSERT_EQ(ballCounts[i]->steps.size(), 1u) << i;
    EXPECT_EQ(ballCounts[i]->steps[0], floorCount.steps[0]);
    EXPECT_EQ(ballCounts[i]->others[0], "floor");
    EXPECT_NEAR(ballCounts[i]->speeds[0], impact, 0.1f * impact);
    EXPECT_NEAR(floorCount.speeds[i], impact, 0.1f * impact);
    // Where the ball meets the floor; each side's normal points at itself.
    EXPECT_NEAR(ballCounts[i]->points[0].x, static_cast<float>(i) - 1.0f, 0.01f);
    EXPECT_NEAR(ballCounts[i]->points[0].y, 0.0f, 0.02f);
    EXPECT_NEAR(ballCounts[i]->normals[0].y, 1.0f, 1e-3f);
    EXPECT_NEAR(floorCount.normals[i].y, -1.0f, 1e-3f);
  }
}

TEST_F(PhysicsContactTest, EveryBounceBeginsOneContact) {
  // Notes the steps after which the ball was going up again.
  class Bounces : public Component {
   public:
    Bounces(engine::PhysicsWorld& world, engine::Rigidbody& body) : world_(&world), body_(&body) {}
    void OnFixedStep() override {
      const float vy = body_->Velocity().y;
      if (lastVy_ < 0 && vy > 0) turns.push_back(world_->StepCount());
      lastVy_ = vy;
    }
    std::vector<std::uint64_t> turns;

   private:
    engine::PhysicsWorld* world_;
    engine::Rigidbody* body_;
    float lastVy_ = 0;
  };
  auto& floor = Box("floor", {0, -0.5f, 0}, {10, 1, 10});
  floor.GetComponent<engine::BoxCollider>()->SetBounciness(0.9f);
  auto& ball = Ball("ball", {0, 2, 0});
  ball.GetComponent<engine::SphereCollider>()->SetBounciness(0.9f);
  auto& contacts = ball.AddComponent<StepCounter>(World());
  auto& bounces = ball.AddComponent<Bounces>(World(), Body(ball));
  Simulate(4.0);
  ASSERT_GE(bounces.turns.size(), 3u);
  // Each bounce begins one contact, heard after the step that turned the ball round or, when a
  // fast ball was swept onto the floor, after the step before it.
  ASSERT_EQ(contacts.steps.size(), bounces.turns.size());
  for (std::size_t i = 0; i < contacts.steps.size(); ++i) {
    EXPECT_LE(contacts.steps[i], bounces.turns[i]) << i;
    EXPECT_GE(contacts.steps[i] + 1, bounces.turns[i]) << i;
  }
}

TEST_F(PhysicsContactTest, FastBallsNeverPassThroughTheRim) {
  // A flat rim of thin capsules at y = 0; the ball falls straight onto its tube with gravity off.
  const auto run = [this](float speed, float startY, bool continuous) {
    Restart();
    auto& rim = Create("rim");
    rim.AddComponent<engine::CompoundCollider>().AddRing({0, 0, 0}, 0.25f, 0.02f, 12);
    auto& ball = Ball("ball", {0.25f, startY, 0});
    auto& body = Body(ball);
    body.SetUseGravity(false);
    body.SetContinuousCollision(continuous);
    body.SetVelocity({0, -speed, 0});
    Simulate(0.5);
    return ball.GetTransform().Position().y;
  };
  bool tunnelledWithout = false;
  for (const float speed : {8.0f, 12.0f, 20.0f}) {
    const float travel = speed * 0.02f;
    // Every phase of the step at which the ball can meet the rim.
    for (int phase = 0; phase < 6; ++phase) {
      const float startY = 1.0f + travel * static_cast<float>(phase) / 6.0f;
      EXPECT_GT(run(speed, startY, true), 0.0f) << speed << " m/s, phase " << phase;
      if (run(speed, startY, false) < 0.0f) tunnelledWithout = true;
    }
  }
  // The case is one that needs the sweep: without it some ball goes through.
  EXPECT_TRUE(tunnelledWithout);
}

// A wait for a physics step ends after the next simulation, wherever it began: in a step's own
// contact hook it does not end with that step, so the body has moved on once more.
TEST_F(PhysicsContactTest, AWaitForAStepEndsAfterTheNextSimulationEvenFromAContactHook) {
  class Waiter : public Component {
   public:
    void OnFixedStep() override {
      if (fixedBegun == 0) Begin(fixedBegun, fixedEnded);
    }
    void OnContactBegin(const Contact& /*contact*/) override {
      if (contactBegun != 0) return;
      Begin(contactBegun, contactEnded);
      heightAtContact = GetTransform().Position().y;
    }
    std::uint64_t fixedBegun = 0, fixedEnded = 0, contactBegun = 0, contactEnded = 0;
    float heightAtContact = 0, heightAfterWait = 0;

   private:
    void Begin(std::uint64_t& begun, std::uint64_t& ended) {
      begun = engine::PhysicsWorld::Of(GetScene()).StepCount() + 1;  // never 0
      StartRoutine(Wait(ended));
    }
    engine::Routine Wait(std::uint64_t& ended) {
      co_await engine::NextPhysicsStep{};
      ended = engine::PhysicsWorld::Of(GetScene()).StepCount() + 1;
      if (&ended == &contactEnded) heightAfterWait = GetTransform().Position().y;
    }
  };
  Box("floor", {0, -0.5f, 0}, {4, 1, 4}).GetComponent<engine::BoxCollider>()->SetBounciness(1.0f);
  auto& ball = Ball("ball", {0, 1.0f, 0});
  auto& waiter = ball.AddComponent<Waiter>();
  ball.GetComponent<engine::SphereCollider>()->SetBounciness(1.0f);
  Simulate(1.0);
  ASSERT_NE(waiter.contactBegun, 0u);
  // From the step's first hook: after that same step's simulation.
  EXPECT_EQ(waiter.fixedEnded, waiter.fixedBegun + 1);
  // From the contact hook: after the following step's, and the bouncing ball has risen.
  EXPECT_EQ(waiter.contactEnded, waiter.contactBegun + 1);
  EXPECT_GT(waiter.heightAfterWait, waiter.heightAtContact);
}

TEST_F(PhysicsContactTest, CallbacksMayChangeTheWorldSafely) {
  // On its first contact the ball destroys the crate it hit, builds a floor further down and
  // bounces up; the changes wait for the step to end.
  class Wrecker : public Component {
   public:
    Wrecker(PhysicsContactTest& test, Recorder& r) : test_(&test), r_(&r) {}
    void OnContactBegin(const Contact& contact) override {
      r_->Add("contact:" + contact.otherObject->Name());
      if (contact.otherObject->Name() != "crate") return;
      auto& world = engine::PhysicsWorld::Of(GetScene());
      EXPECT_TRUE(world.Stepping());
      GetScene().Destroy(*contact.otherObject);
      test_->MakeFloor();
      // The world still shows the crate until the frame ends.
      const auto hit = world.Linecast({0.4f, 3, 0}, {0.4f, -5, 0});
      ASSERT_TRUE(hit);
      r_->Add("line:" + hit->collider->Name());
      auto* body = GetComponent<engine::Rigidbody>();
      body->SetIsKinematic(true);
      body->SetIsKinematic(false);
      body->SetVelocity({0, 3, 0});
    }

   private:
    PhysicsContactTest* test_;
    Recorder* r_;
  };
  Box("crate", {0, -0.5f, 0}, {1, 1, 1});
  auto& ball = Ball("ball", {0, 0.5f, 0});
  ball.AddComponent<Wrecker>(*this, Rec());
  Simulate(3.0);
  EXPECT_EQ(Rec().Entries(),
            (std::vector<std::string>{"contact:crate", "line:crate", "contact:floor"}));
  EXPECT_EQ(GetScene().Find("crate"), nullptr);
  EXPECT_NEAR(ball.GetTransform().Position().y, -2.0f + 0.12f, 0.01f);
}

TEST_F(PhysicsContactTest, ObjectsLeavingDuringDeliveryGetTheirExitsAfterTheRest) {
  // The goal sends away each ball it hears of; the other balls' entries are still delivered,
  // and the exits follow them.
  class Bouncer : public Component {
   public:
    explicit Bouncer(Recorder& r) : r_(&r) {}
    void OnTriggerEnter(engine::Collider& other) override {
      r_->Add("enter:" + other.Name());
      other.Object().SetActive(false);
    }
    void OnTriggerExit(engine::Collider& other) override { r_->Add("exit:" + other.Name()); }

   private:
    Recorder* r_;
  };
  auto& goal = Box("goal", {0, 0, 0}, {3, 1, 1}, true);
  goal.AddComponent<Bouncer>(Rec());
  for (int i = 0; i < 3; ++i) {
    auto& ball = Ball("b" + std::to_string(i), {static_cast<float>(i) - 1.0f, 0, 0});
    Body(ball).SetUseGravity(false);
    ball.AddComponent<PhysicsProbe>(Rec(), "ball");
  }
  Steps(3);
  EXPECT_EQ(Rec().Entries(), (std::vector<std::string>{"enter:b0", "enter:b1", "enter:b2",
                                                       "exit:b0", "exit:b1", "exit:b2"}));
}

}  // namespace
