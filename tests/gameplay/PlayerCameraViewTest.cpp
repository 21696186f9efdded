#include <gtest/gtest.h>

#include "gameplay/PlayerCameraFollow.h"
#include "gameplay/PlayerCameraView.h"
#include "gameplay/RaceFixture.h"
#include "platform/camera/CameraRig.h"
#include "platform/camera/CameraView.h"
#include "platform/render/Camera.h"

namespace {

class PlayerCameraViewTest : public race_testing::RaceFixture {};

TEST_F(PlayerCameraViewTest, TheCameraFollowsTheUsersPlayerWhileALevelIsThere) {
  const glm::vec3 start(0, 7, -9);
  const glm::vec3 offset(-1, 6, -8);
  auto& camera = Create("Main Camera");
  camera.AddComponent<engine::Camera>();
  auto& rig = camera.AddComponent<engine::CameraRig>();
  auto& startView = Create("Start Camera");
  startView.GetTransform().SetPosition(start);
  startView.AddComponent<engine::CameraView>();
  auto& playerView = Create("Player Camera");
  auto& follow = playerView.AddComponent<engine::CameraView>();
  follow.SetPriority(10);
  follow.SetFollowOffset(offset);
  playerView.AddComponent<PlayerCameraView>();
  Step();
  EXPECT_EQ(rig.LiveView(), startView.GetComponent<engine::CameraView>());

  Level& level = BuildLevel();
  Simulate(2.0);  // the blend is over
  EXPECT_EQ(rig.LiveView(), &follow);
  const auto* anchor = level.Object().GetComponentInChildren<PlayerCameraFollow>();
  ASSERT_NE(anchor, nullptr);
  EXPECT_EQ(anchor->Target(), &UserPlayer(level).GetTransform());
  const glm::vec3 at = camera.GetTransform().Position();
  const glm::vec3 goal = anchor->GetTransform().Position() + offset;
  EXPECT_NEAR(at.x, goal.x, 1e-3f);
  EXPECT_NEAR(at.z, goal.z, 1e-3f);

  GetScene().Destroy(level.Object());
  Simulate(2.0);
  EXPECT_EQ(rig.LiveView(), startView.GetComponent<engine::CameraView>());
  EXPECT_EQ(camera.GetTransform().Position(), start);
}

}  // namespace
