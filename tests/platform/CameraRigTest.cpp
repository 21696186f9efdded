/*
 * Checks how a CameraRig picks one of several CameraViews and moves the camera to it. The fixture
 * puts a camera and a rig on one object, and the tests add views, switch them on and off, and step
 * the scene. Changes to views take effect in the next step, so assertions on the live view or the
 * camera's placement follow one. The cases cover choice by priority, blends and cuts, near clip
 * planes, damped following, and shake.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/camera/CameraRig.h"
#include "platform/camera/CameraView.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraImpulseSource.h"
#include "platform/scene/Scene.h"
#include "support/SceneFixture.h"

namespace {

using engine::CameraRig;
using engine::CameraView;

class CameraRigTest : public testing_support::SceneFixture {
 protected:
  CameraRigTest() {
    engine::SceneObject& object = Create("Main Camera");
    camera = object.AddComponent<engine::Camera>();
    rig = object.AddComponent<CameraRig>();
  }

  // The object's active state is set before the view is added, so a view created inactive is not
  // enabled until its test activates it. That matters because ties are settled by the order of
  // enabling.
  CameraView& View(const std::string& name, const glm::vec3& position, int priority = 0,
                   bool active = true) {
    engine::SceneObject& object = Create(name);
    object.GetTransform().SetPosition(position);
    object.SetActive(active);
    auto& view = object.AddComponent<CameraView>();
    view.SetPriority(priority);
    return view;
  }

  glm::vec3 CameraAt() const { return camera->GetTransform().Position(); }

  engine::Ref<engine::Camera> camera;
  engine::Ref<CameraRig> rig;
};

TEST_F(CameraRigTest, TheHighestPriorityWinsAndTiesGoToTheLatestEnabled) {
  struct Case {
    std::string name;
    std::vector<int> priorities;  // enabled in this order
    std::size_t live;
  };
  const std::vector<Case> cases = {
      {"highest first", {5, 1, 3}, 0},
      {"highest in the middle", {1, 5, 3}, 1},
      {"a tie", {2, 2}, 1},
      {"negative priorities", {-3, -1, -2}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from a new scene, so the camera and rig made by the constructor have to be
    // created again and the references pointed at them.
    Restart();
    engine::SceneObject& object = Create("Main Camera");
    camera = object.AddComponent<engine::Camera>();
    rig = object.AddComponent<CameraRig>();
    std::vector<CameraView*> views;
    for (std::size_t i = 0; i < c.priorities.size(); ++i) {
      // Views stand 10 units apart along x, so the camera's position alone tells which one is
      // shown. In the tie {2, 2} the second wins, being enabled later, and the camera is at x =
      // 10.
      views.push_back(&View("View " + std::to_string(i),
                            {static_cast<float>(i) * 10.0f, 1.0f, 0.0f}, c.priorities[i]));
    }
    Step();
    EXPECT_EQ(rig->LiveView(), views[c.live]);
    // The first view shown is cut to.
    EXPECT_EQ(CameraAt(), views[c.live]->Position());
  }
}

TEST_F(CameraRigTest, ActivatingAViewSwitchesToItAndDeactivatingReturnsToThePrevious) {
  CameraView& base = View("Base", {0, 1, 0});
  CameraView& finish = View("Finish", {10, 1, 0}, 0, false);
  CameraView& low = View("Low", {20, 1, 0}, -1, false);
  // Without a blend, each switch is complete after a single step and positions can be compared
  // exactly.
  rig->SetBlendDuration(0.0f);
  Step();
  EXPECT_EQ(rig->LiveView(), &base);

  // Finish has the same priority as Base and wins only because it is enabled later.
  finish.Object().SetActive(true);
  Step();
  EXPECT_EQ(rig->LiveView(), &finish);
  EXPECT_EQ(CameraAt(), glm::vec3(10, 1, 0));

  low.Object().SetActive(true);  // below the live one: nothing changes
  Step();
  EXPECT_EQ(rig->LiveView(), &finish);

  // Base (0) is chosen over Low (-1), although Low was enabled more recently: order counts only
  // between equal priorities.
  finish.Object().SetActive(false);
  Step();
  EXPECT_EQ(rig->LiveView(), &base);
  EXPECT_EQ(CameraAt(), glm::vec3(0, 1, 0));

  // Disabling the component must count just like deactivating its object, which leaves Low as the
  // only candidate.
  base.SetEnabled(false);
  Step();
  EXPECT_EQ(rig->LiveView(), &low);
}

TEST_F(CameraRigTest, ABlendIsContinuousAndEndsOnTheNewView) {
  View("From", {0, 1, 0});
  CameraView& to = View("To", {10, 1, 0}, 1, false);
  // A turn as well as a move, so that the rotation's end point is tested too.
  to.GetTransform().SetEulerAngles({0, 90, 0});
  rig->SetBlendDuration(1.0f);
  Step();
  to.Object().SetActive(true);

  // Eased in and out over a second: never more than the peak speed (pi/2 x 10 m/s) a frame.
  const float maxStep = 1.6f * 10.0f * static_cast<float>(kFrame);
  float last = CameraAt().x;
  bool reached = false;
  // The loop has to outlast the one-second blend, while its first 50 frames have to fall short of
  // it; both counts depend on kFrame.
  for (int frame = 0; frame < 90; ++frame) {
    Step();
    const float x = CameraAt().x;
    // The easing peaks at about 15.7 units a second and the limit allows 16, so a jump fails but
    // rounding does not.
    EXPECT_LE(std::abs(x - last), maxStep) << "frame " << frame;
    EXPECT_GE(x, last) << "frame " << frame;
    last = x;
    if (frame < 50) {
      EXPECT_LT(x, 10.0f) << "frame " << frame;
    }
    reached = reached || !rig->Blending();
  }
  EXPECT_TRUE(reached);
  EXPECT_EQ(CameraAt(), glm::vec3(10, 1, 0));
  const glm::quat rest = to.Rotation();
  // A quaternion and its negative are the same rotation, so only the size of the dot product
  // counts.
  EXPECT_NEAR(std::abs(glm::dot(camera->GetTransform().Rotation(), rest)), 1.0f, 1e-5f);
}

TEST_F(CameraRigTest, ACutGoesToTheNewViewAtOnceAndEndsABlendUnderWay) {
  View("From", {0, 1, 0});
  CameraView& to = View("To", {10, 1, 0}, 1, false);
  CameraView& next = View("Next", {20, 1, 0}, 2, false);
  rig->SetBlendDuration(1.0f);
  Step();
  to.Object().SetActive(true);
  // Asked for before the step that sees the switch, so this switch skips the one-second blend.
  rig->Cut();
  Step();
  EXPECT_EQ(CameraAt(), glm::vec3(10, 1, 0));
  EXPECT_FALSE(rig->Blending());

  // A cut asked for halfway through a blend lands on its view too, and only once.
  next.Object().SetActive(true);
  for (int frame = 0; frame < 20; ++frame)
    Step();
  ASSERT_TRUE(rig->Blending());
  rig->Cut();
  Step();
  EXPECT_EQ(CameraAt(), glm::vec3(20, 1, 0));
  // No step runs between these three changes, so the rig sees a single switch from Next to To. It
  // must blend, which shows that the earlier cut was used up.
  to.Object().SetActive(false);
  next.Object().SetActive(false);
  to.Object().SetActive(true);
  Step();
  EXPECT_TRUE(rig->Blending());
}

TEST_F(CameraRigTest, AViewsNearClipHoldsWhileItIsLiveAndTheCamerasOwnReturnsAfter) {
  // Read before any view has been live, so this is the camera's own value to compare with later.
  const float own = camera->NearClipPlane();
  View("Plain", {0, 1, 0});
  CameraView& clipped = View("Clipped", {0, 1, 0}, 1, false);
  clipped.SetNearClip(3.0f);
  rig->SetBlendDuration(0.0f);
  Step();
  EXPECT_FLOAT_EQ(camera->NearClipPlane(), own);
  clipped.Object().SetActive(true);
  Step();
  EXPECT_FLOAT_EQ(camera->NearClipPlane(), 3.0f);
  clipped.Object().SetActive(false);
  Step();
  EXPECT_FLOAT_EQ(camera->NearClipPlane(), own);

  // Negative and NaN distances are refused, and the view keeps its 3.0.
  for (const float bad : {-1.0f, std::nanf("")})
    clipped.SetNearClip(bad);
  EXPECT_FLOAT_EQ(clipped.NearClip(), 3.0f);
}

TEST_F(CameraRigTest, ASwitchDuringABlendStartsFromWhereTheCameraIs) {
  CameraView& from = View("From", {0, 1, 0});
  CameraView& to = View("To", {10, 1, 0}, 1, false);
  rig->SetBlendDuration(1.0f);
  Step();
  to.Object().SetActive(true);
  // Half of the one-second blend. The wide bounds below only make sure that the camera really is
  // between the two views.
  Simulate(0.5);
  const float middle = CameraAt().x;
  ASSERT_GT(middle, 1.0f);
  ASSERT_LT(middle, 9.0f);

  to.Object().SetActive(false);  // back to the first view, from half way
  Step();
  // The new blend eases in from the current place, so one frame barely moves the camera. Starting
  // from To's position would put it near 10 instead.
  EXPECT_NEAR(CameraAt().x, middle, 0.01f);
  EXPECT_EQ(rig->LiveView(), &from);
  // Longer than a full blend, since turning back takes the whole duration again and not just the
  // half already covered.
  Simulate(1.1);
  EXPECT_EQ(CameraAt(), glm::vec3(0, 1, 0));
}

TEST_F(CameraRigTest, AViewFollowsAndLooksAtItsTargetsWithDamping) {
  engine::SceneObject& target = Create("Target");
  CameraView& view = View("Follow", {0, 0, 0});
  view.SetFollow(&target.GetTransform());
  view.SetFollowOffset({0, 5, -8});
  view.SetLookAt(&target.GetTransform());
  view.SetLookAtOffset({0, 1, 4});
  view.SetPositionDamping(0.5f);
  Step();
  EXPECT_EQ(CameraAt(), glm::vec3(0, 5, -8));  // on its targets at once when first shown

  // The follow goal is now 20 - 8 = 12 along z and the point looked at is 4 beyond the target, at
  // (0, 1, 24).
  target.GetTransform().SetPosition({0, 0, 20});
  Step();
  const float afterOne = CameraAt().z;
  EXPECT_GT(afterOne, -8.0f);
  // The gap is 20 units, from -8 to 12; one damped frame has to cover some of it, but less than 8.
  EXPECT_LT(afterOne, 0.0f);  // damped: far from the new goal of 12
  // Ten times the damping value, enough to settle within a thousandth of a unit.
  Simulate(5.0);
  EXPECT_NEAR(CameraAt().z, 12.0f, 1e-3f);
  const glm::vec3 toPoint = glm::normalize(glm::vec3(0, 1, 24) - CameraAt());
  EXPECT_NEAR(glm::dot(camera->GetTransform().Forward(), toPoint), 1.0f, 1e-4f);

  view.SetPositionDamping(-1.0f);  // refused
  EXPECT_EQ(view.PositionDamping(), 0.5f);
}

TEST_F(CameraRigTest, ShakeOffsetsTheLiveViewAndNeverItsRestPlacement) {
  CameraView& view = View("View", {1, 2, 3});
  view.GetTransform().SetEulerAngles({10, 20, 0});
  auto& shake = Create("Shake").AddComponent<engine::CameraImpulseSource>();
  // The lambda reads the fixture's reference each time it is called, so the impulse source holds
  // no camera pointer of its own.
  shake.SetCameraProvider([this] { return camera.Get(); });
  Step();
  const glm::mat4 rest = camera->ViewMatrix();

  shake.GenerateImpulse(1.0f);
  bool moved = false;
  for (int frame = 0; frame < 10; ++frame) {
    Step();
    // Remembered over the ten frames, because the shake need not show in each one. It appears in
    // the view matrix only: the camera's transform must stay at rest throughout.
    moved = moved || camera->ViewMatrix() != rest;
    EXPECT_EQ(view.Position(), glm::vec3(1, 2, 3));
    EXPECT_EQ(CameraAt(), glm::vec3(1, 2, 3));
  }
  EXPECT_TRUE(moved);
  Simulate(1.0);
  // An exact comparison: the shake must end completely and leave no small remainder in the matrix.
  EXPECT_EQ(camera->ViewMatrix(), rest);
}

}  // namespace
