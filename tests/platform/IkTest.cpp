/*
 * Checks the two-bone arm solver on a bare arm, then the arms and animation states of a whole
 * built character. In IkTest, MakeArm creates three joints and stores pointers to them, which
 * Solve and the position helpers read, so it has to run before them. The character tests build a
 * rig, step the scene and judge the pose by where the joints end up.
 */
#include "platform/anim/HandIk.h"

#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/anim/Animator.h"
#include "platform/anim/CharacterBuilder.h"
#include "platform/anim/TwoBoneIk.h"
#include "platform/scene/Scene.h"
#include "support/SceneFixture.h"

namespace {

using engine::CharacterBuilder;
using engine::CharacterRig;
using engine::IkGoal;
using engine::SceneObject;

float AngleBetween(const glm::quat& a, const glm::quat& b) {
  // The dot product of two unit quaternions is the cosine of half the angle between them. The abs
  // makes q and -q, which are the same rotation, count as equal, and the min keeps a rounding
  // error above 1 from turning acos into NaN.
  return glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(a, b)))));
}

class IkTest : public testing_support::SceneFixture {
 protected:
  // A shoulder at the origin of a turned and moved parent, an upper arm of 0.3 and a forearm of
  // 0.25 hanging down with the elbow a little bent.
  void MakeArm() {
    // The moved and turned parent makes local and world space differ, so a solver that mixed them
    // up would miss its goal.
    auto& body = Create("body");
    body.GetTransform().SetPosition({1, 2, 3});
    body.GetTransform().SetEulerAngles({0, 30, 0});
    shoulder_ = &Create("shoulder", &body);
    elbow_ = &Create("elbow", shoulder_);
    elbow_->GetTransform().SetLocalPosition({0, -0.3f, 0});
    elbow_->GetTransform().SetLocalEulerAngles({-10, 0, 0});
    hand_ = &Create("hand", elbow_);
    hand_->GetTransform().SetLocalPosition({0, -0.25f, 0});
  }
  glm::vec3 Shoulder() const { return shoulder_->GetTransform().Position(); }
  glm::vec3 Elbow() const { return elbow_->GetTransform().Position(); }
  glm::vec3 Hand() const { return hand_->GetTransform().Position(); }
  // The target is a world position, while the hint is a world direction for the elbow to bend
  // toward, not a point.
  void Solve(const glm::vec3& target, float weight, const glm::vec3& hint = {0, 0, -1}) {
    engine::SolveTwoBoneIk(shoulder_->GetTransform(), elbow_->GetTransform(), hand_->GetTransform(),
                           target, hint, weight);
  }

  SceneObject* shoulder_ = nullptr;
  SceneObject* elbow_ = nullptr;
  SceneObject* hand_ = nullptr;
};

TEST_F(IkTest, TheHandReachesAReachableGoalAndTheBonesKeepTheirLengths) {
  // Reachable means between 0.3 - 0.25 = 0.05 and 0.3 + 0.25 = 0.55 from the shoulder. These
  // offsets run from about 0.12, with the arm folded, to 0.54, with it nearly straight.
  const std::vector<glm::vec3> offsets = {{0.3f, 0, 0.2f},      {0, 0.4f, 0.1f},
                                          {-0.2f, -0.3f, 0.1f}, {0, -0.54f, 0},
                                          {0.05f, 0.1f, 0.05f}, {0, 0.5f, -0.1f}};
  for (const glm::vec3& offset : offsets) {
    MakeArm();
    const glm::vec3 goal = Shoulder() + offset;
    Solve(goal, 1.0f);
    EXPECT_LT(glm::distance(Hand(), goal), 1e-3f) << offset.x << " " << offset.y << " " << offset.z;
    EXPECT_NEAR(glm::distance(Shoulder(), Elbow()), 0.3f, 1e-4f);
    EXPECT_NEAR(glm::distance(Elbow(), Hand()), 0.25f, 1e-4f);
    // Solving again from the solved pose holds still rather than flipping the elbow.
    const glm::vec3 elbow = Elbow();
    Solve(goal, 1.0f);
    EXPECT_LT(glm::distance(Elbow(), elbow), 1e-3f);
  }
}

TEST_F(IkTest, TheElbowBendsTowardTheHint) {
  for (const glm::vec3& hint : {glm::vec3(0, 0, -1), glm::vec3(0, 0, 1), glm::vec3(1, 0, 0)}) {
    MakeArm();
    // At a distance of 0.35 the elbow sits about 0.21 off the line from shoulder to goal, enough
    // to give its bend a clear direction.
    const glm::vec3 goal = Shoulder() + glm::vec3(0, -0.35f, 0);
    Solve(goal, 1.0f, hint);
    const glm::vec3 line = glm::normalize(goal - Shoulder());
    const glm::vec3 out = Elbow() - Shoulder();
    // Taking away the part along the line leaves only the sideways bend. The line is vertical and
    // the hints are horizontal, so this should point along the hint; 0.99 allows about 8 degrees.
    const glm::vec3 sideways = out - line * glm::dot(out, line);
    EXPECT_GT(glm::dot(glm::normalize(sideways), hint), 0.99f);
  }
}

TEST_F(IkTest, AnUnreachableGoalStretchesTheArmTowardIt) {
  MakeArm();
  const glm::vec3 goal = Shoulder() + glm::vec3(2, 1, 0);
  Solve(goal, 1.0f);
  const glm::vec3 toGoal = glm::normalize(goal - Shoulder());
  EXPECT_GT(glm::dot(glm::normalize(Hand() - Shoulder()), toGoal), 0.9999f);
  // The goal is about 2.24 away, so the hand stops at the arm's full length, 0.3 + 0.25 = 0.55.
  EXPECT_NEAR(glm::distance(Hand(), Shoulder()), 0.55f, 1e-3f);
}

TEST_F(IkTest, WeightsBlendFromThePoseToTheGoal) {
  MakeArm();
  const glm::vec3 start = Hand();
  const glm::vec3 goal = Shoulder() + glm::vec3(0.2f, -0.2f, 0.2f);
  // This must leave the pose exactly as it was, since the next solve starts from it and is
  // measured against start.
  Solve(goal, 0.0f);
  EXPECT_EQ(Hand(), start) << "weight 0 leaves the pose alone";
  Solve(goal, 0.5f);
  // Half weight puts the hand at the midpoint of the straight line from start to goal, whatever
  // the joint angles are there.
  EXPECT_LT(glm::distance(Hand(), (start + goal) * 0.5f), 1e-3f);
}

TEST_F(IkTest, TheCharactersArmsTakeTheirGoalsAfterEachAnimatedPose) {
  const CharacterRig rig = CharacterBuilder::Build(nullptr);
  rig.root->GetTransform().SetPosition({0, 0, 5});
  Step();
  // Taken after a first step, so the shoulder is already in its animated place; the goal then
  // stays fixed in the world while the body sways.
  const glm::vec3 goal = rig.leftUpperArm->GetTransform().Position() + glm::vec3(0.1f, 0.1f, 0.35f);
  const glm::quat turn = engine::QuatFromEuler({-90, 0, 0});
  rig.ik->SetIkPosition(IkGoal::LeftHand, goal);
  rig.ik->SetIkPositionWeight(IkGoal::LeftHand, 1);
  rig.ik->SetIkRotation(IkGoal::LeftHand, turn);
  rig.ik->SetIkRotationWeight(IkGoal::LeftHand, 1);
  const glm::vec3 rightBefore = rig.rightHand->GetTransform().Position();
  for (int frame = 0; frame < 30; ++frame) {
    Step();
    // Checked on each frame because the animation poses the arm again each time: the goal has to
    // be applied after that pose and within the same step.
    EXPECT_LT(glm::distance(rig.leftHand->GetTransform().Position(), goal), 1e-3f) << frame;
    EXPECT_LT(AngleBetween(rig.leftHand->GetTransform().Rotation(), turn), 0.1f) << frame;
  }
  EXPECT_LT(glm::distance(rig.rightHand->GetTransform().Position(), rightBefore), 0.1f)
      << "the right arm, with no weight, keeps to its idle sway";
}

using CharacterTest = testing_support::SceneFixture;

TEST_F(CharacterTest, TheJointTreeHasEveryPartAndEachGetsItsShape) {
  std::map<std::string, engine::JointShape::Kind> shapes;
  // The builder calls the lambda with each joint and its shape, and the map keeps the kind under
  // the joint's name.
  const CharacterRig rig = CharacterBuilder::Build(
      nullptr, "Player", [&](SceneObject& joint, const engine::JointShape& shape) {
        shapes[joint.Name()] = shape.kind;
      });
  for (const char* part :
       {"Hips", "Body", "Head", "LeftUpperArm", "LeftLowerArm", "LeftHand", "RightUpperArm",
        "RightLowerArm", "RightHand", "LeftUpperLeg", "LeftLowerLeg", "LeftFoot", "RightUpperLeg",
        "RightLowerLeg", "RightFoot"}) {
    EXPECT_TRUE(shapes.contains(part)) << part;
  }
  EXPECT_EQ(shapes["Head"], engine::JointShape::Kind::Sphere);
  EXPECT_TRUE(rig.head->IsDescendantOf(*rig.body));
  EXPECT_TRUE(rig.leftHand->IsDescendantOf(*rig.leftUpperArm));
  const float feet = rig.leftFoot->GetTransform().Position().y;
  const float head = rig.head->GetTransform().Position().y;
  EXPECT_NEAR(feet, 0.0f, 0.05f) << "it stands on its origin";
  EXPECT_GT(head, 1.4f);
  EXPECT_LT(rig.leftHand->GetTransform().Position().x, 0.0f) << "its left is at -x, facing +z";
}

TEST_F(CharacterTest, IdleJumpAndFinishPlayInTurn) {
  const CharacterRig rig = CharacterBuilder::Build(nullptr);
  engine::Animator& animator = *rig.animator;
  // Reads the height afresh at each call, so the same lambda serves each moment of the animation.
  const auto hipsY = [&] { return rig.hips->GetTransform().LocalPosition().y; };
  Simulate(0.5);
  EXPECT_TRUE(animator.CurrentStateInfo().IsName("Idle"));
  EXPECT_LT(hipsY(), CharacterBuilder::kHipHeight) << "breathing";

  animator.SetTrigger("Jump");
  // The times add up from the trigger: the crouch is checked at 0.15 s, the raised arms at 0.4 s
  // and the return to Idle at 1.0 s.
  Simulate(0.15);
  EXPECT_TRUE(animator.CurrentStateInfo().IsName("Jump"));
  EXPECT_LT(hipsY(), CharacterBuilder::kHipHeight - 0.05f) << "crouching to push off";
  Simulate(0.25);
  EXPECT_LT(rig.leftHand->GetTransform().Position().y,
            rig.head->GetTransform().Position().y + 0.6f);
  EXPECT_GT(rig.leftHand->GetTransform().Position().y, rig.head->GetTransform().Position().y)
      << "arms up over the head";
  Simulate(0.6);
  EXPECT_TRUE(animator.CurrentStateInfo().IsName("Idle")) << "back once the jump is over";

  // Unlike the Jump trigger, which runs its course and returns to Idle by itself, this bool stays
  // set until the test clears it, and Finish is left only after that.
  animator.SetBool("Finished", true);
  Simulate(0.6);
  EXPECT_TRUE(animator.CurrentStateInfo().IsName("Finish"));
  EXPECT_GT(rig.rightHand->GetTransform().Position().y, rig.head->GetTransform().Position().y);
  animator.SetBool("Finished", false);
  Simulate(0.5);
  EXPECT_TRUE(animator.CurrentStateInfo().IsName("Idle"));
  EXPECT_LT(rig.rightHand->GetTransform().Position().y,
            rig.body->GetTransform().Position().y + 0.3f)
      << "arms down again";
}

}  // namespace
