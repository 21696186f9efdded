/*
 * Checks which view the camera rig shows and where the follow camera stands relative to the anchor
 * and the lanes. The fixture sets up a start view and a player view of priority 10, without a
 * level; building a level gives the player view something to follow, and destroying it hands the
 * camera back to the start view. Tests therefore build the level and let frames run before they
 * read the follow camera.
 */
#include <gtest/gtest.h>

#include "gameplay/Lane.h"
#include "gameplay/PlayerCameraFollow.h"
#include "gameplay/PlayerCameraView.h"
#include "gameplay/RaceFixture.h"
#include "platform/camera/CameraRig.h"
#include "platform/camera/CameraView.h"
#include "platform/render/Camera.h"

namespace {

class PlayerCameraViewTest : public race_testing::RaceFixture {
 protected:
  void SetUp() override {
    RaceFixture::SetUp();
    auto& cameraObject = Create("Main Camera");
    camera = &cameraObject.AddComponent<engine::Camera>();
    rig = &cameraObject.AddComponent<engine::CameraRig>();
    startView = &Create("Start Camera").AddComponent<engine::CameraView>();
    startView->GetTransform().SetPosition(kStart);
    auto& playerView = Create("Player Camera");
    follow = &playerView.AddComponent<engine::CameraView>();
    follow->SetPriority(10);
    view = &playerView.AddComponent<PlayerCameraView>();
    Step();
  }

  glm::vec3 CameraAt() const { return camera->GetTransform().Position(); }
  // The forward vector's y is negative when the camera looks down, so a downward pitch comes out
  // positive: y = -0.5 gives 30 degrees.
  float Pitch() const {
    const glm::vec3 forward = camera->GetTransform().Rotation() * glm::vec3(0, 0, 1);
    return glm::degrees(std::asin(-forward.y));
  }
  // Mean x of the players, one taken from each lane; needs at least one lane.
  static float LanesCentre(Level& level) {
    float sum = 0;
    for (const auto& lane : level.Lanes())
      sum += lane->Player()->GetTransform().Position().x;
    return sum / static_cast<float>(level.Lanes().size());
  }

  static constexpr glm::vec3 kStart{0, 7, -9};
  engine::Camera* camera = nullptr;
  engine::CameraRig* rig = nullptr;
  engine::CameraView* startView = nullptr;
  engine::CameraView* follow = nullptr;
  PlayerCameraView* view = nullptr;
};

TEST_F(PlayerCameraViewTest, ALevelOpensOnItsPlayersAndTheCameraFramesTheLanesAtASteadyPitch) {
  EXPECT_EQ(rig->LiveView(), startView);

  Level& level = BuildLevel();
  const auto* anchor = level.Object().GetComponentInChildren<PlayerCameraFollow>();
  ASSERT_NE(anchor, nullptr);
  // No flight from the start view: the first frame that follows the user is on it already.
  ASSERT_TRUE(RunUntil([&] { return rig->LiveView() == follow; }, 0.5));
  EXPECT_FALSE(rig->Blending());
  EXPECT_GT(CameraAt().z, anchor->GetTransform().Position().z - 2 * view->distance);

  // Bounce after bounce the camera moves with the anchor but never tilts.
  float lowest = 90;
  float highest = -90;
  for (int frame = 0; frame < 180; ++frame) {
    Step();
    lowest = std::min(lowest, Pitch());
    highest = std::max(highest, Pitch());
  }
  EXPECT_NEAR(lowest, view->pitch, 0.01f);
  EXPECT_NEAR(highest, view->pitch, 0.01f);
  ASSERT_EQ(anchor->Target(), &UserPlayer(level).GetTransform());
  const glm::vec3 at = CameraAt();
  EXPECT_NEAR(at.x, LanesCentre(level), 0.05f);
  EXPECT_NEAR(at.z, anchor->GetTransform().Position().z - view->distance, 0.05f);
  EXPECT_GT(at.y, anchor->GetTransform().Position().y);

  GetScene().Destroy(level.Object());
  // Two seconds leave time for a blend back, after which the position must match exactly.
  Simulate(2.0);
  EXPECT_EQ(rig->LiveView(), startView);
  EXPECT_EQ(CameraAt(), kStart);
}

TEST_F(PlayerCameraViewTest, TheViewPullsBackForARivalBehindTheUser) {
  Level& level = BuildLevel();
  Simulate(1.0);
  const auto* anchor = level.Object().GetComponentInChildren<PlayerCameraFollow>();
  ASSERT_NE(anchor, nullptr);
  const float resting = anchor->GetTransform().Position().z - CameraAt().z;
  EXPECT_NEAR(resting, view->distance, 0.05f);

  // Every rival held 6 m behind: the view eases back by as much, up to its limit.
  for (int frame = 0; frame < 240; ++frame) {
    // Recomputed each frame, because the gap is measured from the user's current place and would
    // drift as the players move.
    const float z = UserPlayer(level).GetTransform().Position().z - 6.0f;
    for (const auto& lane : level.Lanes()) {
      engine::SceneObject* player = lane->Player();
      if (player == &UserPlayer(level)) continue;
      glm::vec3 p = player->GetTransform().Position();
      p.z = z;
      player->GetTransform().SetPosition(p);
    }
    Step();
  }
  const float back = anchor->GetTransform().Position().z - CameraAt().z;
  // The pull-back eases in, hence the 240 frames of holding and a wider tolerance than at rest.
  // The second check rules out a PullBackFor that returns little or nothing, which the first alone
  // would accept.
  EXPECT_NEAR(back, view->distance + view->PullBackFor(6.0f), 0.2f);
  EXPECT_GT(back, view->distance + 3.0f);

  // Ends of the range: no gap adds nothing, and a huge one stops at maxPullBack.
  EXPECT_EQ(view->PullBackFor(0.0f), 0.0f);
  EXPECT_EQ(view->PullBackFor(1000.0f), view->maxPullBack);
}

}  // namespace
