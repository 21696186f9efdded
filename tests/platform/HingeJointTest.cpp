/*
 * Steps a simulated scene with hinge joints in it and reads back positions, angles and whether the
 * joint holds. Four tests share the door that Door builds, with gravity off so that only the joint
 * and the test's own pushes move it. The others hang a ball from a kinematic pivot, or add a joint
 * before there is a body for it.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "platform/log/Log.h"
#include "platform/physics/HingeJoint.h"
#include "platform/scene/Scene.h"

namespace {

using engine::HingeJoint;
using engine::Rigidbody;
using engine::SceneObject;
using physics_testing::PhysicsFixture;

// A door 1 m wide, hinged on its left edge about the vertical, with gravity off.
class HingeJointTest : public PhysicsFixture {
 protected:
  SceneObject& Door() {
    // The centre is at x 0.5 and the door is 1 wide, so the local anchor (-0.5, 0, 0) lies at
    // world (0, 1, 0), the point that the tests expect Edge to return.
    auto& door = Box("door", {0.5f, 1, 0}, {1, 2, 0.1f});
    door.AddComponent<Rigidbody>().SetUseGravity(false);
    auto& hinge = door.AddComponent<HingeJoint>();
    hinge.SetAnchor({-0.5f, 0, 0});
    hinge.SetAxis({0, 1, 0});
    return door;
  }
  static HingeJoint& Hinge(SceneObject& o) { return *o.GetComponent<HingeJoint>(); }
  static glm::vec3 Edge(SceneObject& door) {
    return door.GetTransform().TransformPoint({-0.5f, 0, 0});
  }
};

TEST_F(HingeJointTest, TheDoorTurnsAboutItsHingeOnly) {
  auto& door = Door();
  Steps(1);
  ASSERT_TRUE(Hinge(door).Holding());
  EXPECT_EQ(Hinge(door).ConnectedAnchor(), glm::vec3(0, 1, 0));  // set to where the anchor was
  Body(door).SetAngularVelocity({0, 2, 0});
  Body(door).SetVelocity({0, 1, 0});  // a push along the hinge is held by it
  Steps(25);
  EXPECT_LT(glm::length(Edge(door) - glm::vec3(0, 1, 0)), 0.01f);
  EXPECT_GT(glm::dot(door.GetTransform().Up(), glm::vec3(0, 1, 0)), 0.999f);
  // Turned the positive way about +y.
  EXPECT_GT(Hinge(door).Angle(), 5.0f);
  // The hinge axis is the world y axis and the door starts unturned, so the hinge angle and the
  // Euler y angle should agree.
  EXPECT_NEAR(Hinge(door).Angle(), door.GetTransform().EulerAngles().y, 0.5f);
}

TEST_F(HingeJointTest, WithoutTheAutomaticAnchorTheHingeGoesWhereItIsTold) {
  auto& door = Door();
  // Turned off before the first step, so that the joint does not take its connected anchor from
  // where the door stands.
  Hinge(door).SetAutoConfigureConnectedAnchor(false);
  Hinge(door).SetConnectedAnchor({0, 1.5f, 0.5f});  // in world space: no connected body
  // The new anchor is about 0.7 m from the door's edge, so the joint pulls the door across; drag
  // lets that motion die out before the check.
  Body(door).SetAngularDrag(1.0f);
  Body(door).SetDrag(1.0f);
  Simulate(3.0);
  EXPECT_LT(glm::length(Edge(door) - glm::vec3(0, 1.5f, 0.5f)), 0.01f);
  EXPECT_EQ(Hinge(door).ConnectedAnchor(), glm::vec3(0, 1.5f, 0.5f));
}

TEST_F(HingeJointTest, LimitsStopTheTurn) {
  auto& door = Door();
  Hinge(door).SetUseLimits(true);
  Hinge(door).SetLimits({-20.0f, 30.0f});
  // The second spin starts from where the first left the door, near 30 degrees, and has to carry
  // it through zero to the other stop.
  for (const float spin : {6.0f, -6.0f}) {
    Body(door).SetAngularVelocity({0, spin, 0});
    Steps(50);
    const float angle = Hinge(door).Angle();
    EXPECT_LE(angle, 32.0f) << spin;
    EXPECT_GE(angle, -22.0f) << spin;
    EXPECT_NEAR(std::abs(angle), spin > 0 ? 30.0f : 20.0f, 3.0f) << spin;
  }
}

TEST_F(HingeJointTest, TheSpringTurnsItBackToItsTarget) {
  auto& door = Door();
  Hinge(door).SetUseSpring(true);
  // The last value is the target angle in degrees: the door settles at 45, then returns to 0, the
  // pose it was built in.
  Hinge(door).SetSpring({20.0f, 2.0f, 45.0f});
  Simulate(4.0);
  EXPECT_NEAR(Hinge(door).Angle(), 45.0f, 2.0f);
  Hinge(door).SetSpring({20.0f, 2.0f, 0.0f});
  Simulate(4.0);
  EXPECT_NEAR(Hinge(door).Angle(), 0.0f, 2.0f);
}

TEST_F(HingeJointTest, APendulumHangsFromItsConnectedBody) {
  auto& pivot = Box("pivot", {0, 3, 0}, {0.2f, 0.2f, 0.2f});
  auto& pivotBody = pivot.AddComponent<Rigidbody>();
  // A kinematic body is not moved by gravity or by the pull of the joint, so the pivot stays where
  // the test puts it.
  pivotBody.SetIsKinematic(true);
  auto& bob = Ball("bob", {1, 3, 0}, 0.1f);
  auto& hinge = bob.AddComponent<HingeJoint>();
  hinge.SetConnectedBody(&pivotBody);
  // From the bob at (1, 3, 0) this anchor falls on the pivot's centre, (0, 3, 0).
  hinge.SetAnchor({-1, 0, 0});
  hinge.SetAxis({0, 0, 1});
  // The bob starts level with the pivot on a 1 m arm, so falling below y 2.5 means it has swung
  // through more than 30 degrees.
  Simulate(0.4);
  // It swings down under gravity, one metre from the pivot.
  EXPECT_LT(bob.GetTransform().Position().y, 2.5f);
  EXPECT_NEAR(glm::length(bob.GetTransform().Position() - glm::vec3(0, 3, 0)), 1.0f, 0.01f);
  // Carried along when the pivot moves.
  pivot.GetTransform().SetPosition({5, 3, 0});
  Simulate(2.0);
  EXPECT_NEAR(glm::length(bob.GetTransform().Position() - glm::vec3(5, 3, 0)), 1.0f, 0.05f);
}

TEST_F(HingeJointTest, RemovingTheJointOrABodyLetsGo) {
  struct Case {
    std::string name;
    bool destroyJoint;  // or disable the connected body
  };
  for (const Case& c : {Case{"joint destroyed", true}, Case{"connected body disabled", false}}) {
    Restart();
    auto& pivot = Box("pivot", {0, 3, 0}, {0.2f, 0.2f, 0.2f});
    auto& pivotBody = pivot.AddComponent<Rigidbody>();
    pivotBody.SetIsKinematic(true);
    // The bob starts straight below the pivot and hangs at rest at y 2, so a later drop can only
    // come from the joint letting go.
    auto& bob = Ball("bob", {0, 2, 0}, 0.1f);
    auto& hinge = bob.AddComponent<HingeJoint>();
    hinge.SetConnectedBody(&pivotBody);
    hinge.SetAnchor({0, 1, 0});
    hinge.SetAxis({0, 0, 1});
    Simulate(0.5);
    ASSERT_TRUE(hinge.Holding()) << c.name;
    EXPECT_NEAR(bob.GetTransform().Position().y, 2.0f, 0.01f) << c.name;
    if (c.destroyJoint) {
      // The hinge reference must not be used after this, which is why the later Holding checks
      // belong to the other case.
      GetScene().Destroy(hinge);
    } else {
      pivotBody.SetEnabled(false);
      EXPECT_FALSE(hinge.Holding()) << c.name;
    }
    Simulate(0.5);
    // Under earth gravity half a second of free fall is about 1.2 m, which takes the bob from 2 to
    // about 0.8.
    EXPECT_LT(bob.GetTransform().Position().y, 1.0f) << c.name;
    if (!c.destroyJoint) {
      // Back again, it holds the bob where it now is.
      pivotBody.SetEnabled(true);
      EXPECT_TRUE(hinge.Holding()) << c.name;
    }
  }
}

TEST_F(HingeJointTest, AJointWaitsForItsBody) {
  auto& door = Create("door");
  engine::ScopedLogCapture captured;
  auto& hinge = door.AddComponent<HingeJoint>();
  Steps(2);
  EXPECT_FALSE(hinge.Holding());
  EXPECT_EQ(captured.Lines().size(), 1u);  // said once, not every step
  door.AddComponent<engine::BoxCollider>();
  door.AddComponent<Rigidbody>();
  // No step runs after the body is added, so the joint has to take hold without waiting for one.
  EXPECT_TRUE(hinge.Holding());
}

}  // namespace
