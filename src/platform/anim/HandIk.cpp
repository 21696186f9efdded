/*
 * Keeps a position goal, a rotation goal and a weight for each arm, and applies them in Solve() to
 * whatever pose the joints have at that moment. The setters only store, so a goal has no effect
 * until the next Solve(), and it stays in force until it is replaced or its weight goes to 0.
 */
#include "platform/anim/HandIk.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/TwoBoneIk.h"
#include "platform/scene/SceneObject.h"

namespace engine {
namespace {

// NaN and infinity give 0, the animated pose, while 1.5 is cut to 1.
float Weight(float w) {
  return std::isfinite(w) ? std::clamp(w, 0.0f, 1.0f) : 0.0f;
}

}  // namespace

void HandIk::SetChain(IkGoal goal, SceneObject& shoulder, SceneObject& elbow, SceneObject& hand,
                      const glm::vec3& bendHint) {
  Arm& arm = At(goal);
  arm.shoulder = shoulder;
  arm.elbow = elbow;
  arm.hand = hand;
  arm.bendHint = bendHint;
}

void HandIk::SetIkPosition(IkGoal goal, const glm::vec3& world) {
  if (std::isfinite(world.x) && std::isfinite(world.y) && std::isfinite(world.z))
    At(goal).position = world;
}

void HandIk::SetIkRotation(IkGoal goal, const glm::quat& world) {
  // A quaternion of length 2 is scaled to length 1; one near zero cannot be, so the earlier goal
  // stays.
  const float length = glm::length(world);
  if (std::isfinite(length) && length > 1e-6f) At(goal).rotation = world / length;
}

void HandIk::SetIkPositionWeight(IkGoal goal, float weight) {
  At(goal).positionWeight = Weight(weight);
}

void HandIk::SetIkRotationWeight(IkGoal goal, float weight) {
  At(goal).rotationWeight = Weight(weight);
}

void HandIk::Solve() {
  for (Arm& arm : arms_) {
    SceneObject* shoulder = arm.shoulder.Get();
    SceneObject* elbow = arm.elbow.Get();
    SceneObject* hand = arm.hand.Get();
    // An arm lacking any of its joints is skipped, and the other is still solved.
    if (!shoulder || !elbow || !hand) continue;
    if (arm.positionWeight > 0) {
      SolveTwoBoneIk(shoulder->GetTransform(), elbow->GetTransform(), hand->GetTransform(),
                     arm.position, GetTransform().TransformDirection(arm.bendHint),
                     arm.positionWeight);
    }
    // Comes after the bend, because turning the shoulder and elbow would also turn a hand parented
    // below them.
    if (arm.rotationWeight > 0) {
      Transform& t = hand->GetTransform();
      t.SetRotation(glm::normalize(glm::slerp(t.Rotation(), arm.rotation, arm.rotationWeight)));
    }
  }
}

}  // namespace engine
