/*
 * Checks how a camera rig follows a target's position and, when asked, its rotation, with each
 * axis lockable. The constructor places a player and a rig at distinct coordinates and hands the
 * player to the target manager, which the follower reads unless told to use a target of its own.
 * Each test changes the follower's settings, steps a frame and compares the rig's transform.
 */
#include <gtest/gtest.h>

#include "core/TargetManager.h"
#include "feedback/CameraTarget.h"
#include "support/SceneFixture.h"

namespace {

class CameraTargetTest : public testing_support::SceneFixture {
 protected:
  CameraTargetTest()
      : targets(Create("Targets").AddComponent<Hypercasual::Core::TargetManager>()),
        player(Create("Player")),
        rig(Create("Rig")),
        follower(rig.AddComponent<CameraTarget>()) {
    player.GetTransform().SetPosition({1.0f, 2.0f, 30.0f});
    player.GetTransform().SetEulerAngles({10.0f, 20.0f, 30.0f});
    rig.GetTransform().SetPosition({-4.0f, 8.0f, -9.0f});
    rig.GetTransform().SetEulerAngles({40.0f, 0.0f, 0.0f});
    targets.SetTarget(&player.GetTransform());
  }
  static void ExpectNear(const glm::vec3& a, const glm::vec3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
    EXPECT_NEAR(a.z, b.z, 1e-3f);
  }

  // The declaration order matters: the constructor builds these in this order, and the follower is
  // added to the rig, so the rig must come first.
  Hypercasual::Core::TargetManager& targets;
  engine::SceneObject& player;
  engine::SceneObject& rig;
  CameraTarget& follower;
};

TEST_F(CameraTargetTest, LockedAxesKeepTheirOwnCoordinate) {
  struct Case {
    bool x, y, z;
    glm::vec3 expected;
  };
  const Case cases[] = {
      {false, false, false, {1.0f, 2.0f, 30.0f}},
      {false, true, false, {1.0f, 8.0f, 30.0f}},
      {true, false, true, {-4.0f, 2.0f, -9.0f}},
  };
  for (const Case& c : cases) {
    // A locked axis keeps the rig's current coordinate, so the start position has to be restored.
    // Without this, the second case would keep the y of 2 left by the first instead of 8.
    rig.GetTransform().SetPosition({-4.0f, 8.0f, -9.0f});
    follower.LockX = c.x;
    follower.LockY = c.y;
    follower.LockZ = c.z;
    Step();
    ExpectNear(rig.GetTransform().Position(), c.expected);
  }
  ExpectNear(rig.GetTransform().EulerAngles(), {40.0f, 0.0f, 0.0f});  // not asked to turn
}

TEST_F(CameraTargetTest, FollowsRotationWithLockedAngles) {
  follower.FollowRotation = true;
  follower.LockRotationX = true;
  Step();
  // The locked x keeps the rig's 40 degrees, while y and z come from the player's 20 and 30.
  ExpectNear(rig.GetTransform().EulerAngles(), {40.0f, 20.0f, 30.0f});
}

TEST_F(CameraTargetTest, FollowsItsOwnTargetWhenToldAndStaysForNone) {
  auto& ball = Create("Ball");
  ball.GetTransform().SetPosition({0.0f, 5.0f, 12.0f});
  follower.UseTargetManager = false;
  Step();
  // The manager still has the player as its target, but the follower does not fall back on it.
  ExpectNear(rig.GetTransform().Position(), {-4.0f, 8.0f, -9.0f});  // no target of its own yet
  follower.SetTarget(&ball.GetTransform());
  Step();
  ExpectNear(rig.GetTransform().Position(), {0.0f, 5.0f, 12.0f});
  GetScene().Destroy(ball);
  Step(2);
  // The follower reports null once its target is destroyed, and the rig stays where it last was.
  EXPECT_EQ(follower.Target(), nullptr);
  ExpectNear(rig.GetTransform().Position(), {0.0f, 5.0f, 12.0f});
}

TEST_F(CameraTargetTest, SeesWhereTheTargetMovedInTheSameFrame) {
  struct Mover : engine::Component {
    void OnUpdate() override {
      auto& t = GetTransform();
      t.SetPosition(t.Position() + glm::vec3(0.0f, 0.0f, 1.0f));
    }
  };
  player.AddComponent<Mover>();
  Step(3);
  // The player moves 1 unit per frame during OnUpdate, so a follower that read the position before
  // that update would trail by 1.
  EXPECT_FLOAT_EQ(rig.GetTransform().Position().z, player.GetTransform().Position().z);
}

}  // namespace
