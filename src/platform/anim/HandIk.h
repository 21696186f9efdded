#pragma once
// Inverse kinematics for the hands: each arm (shoulder, elbow, hand) bends so that its hand
// reaches a position goal, and the hand turns to a rotation goal, each by its weight (0: the
// animated pose, 1: the goal). Goals are in world space.
//
// The Animator on the same object calls Solve() after writing each pose; on a rig without an
// animator, call Solve() yourself after posing it.

#include <array>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace engine {

class SceneObject;

enum class IkGoal { LeftHand, RightHand };

class HandIk : public Component {
 public:
  // bendHint: where the elbow should point, in this object's own space (back and down for arms).
  void SetChain(IkGoal goal, SceneObject& shoulder, SceneObject& elbow, SceneObject& hand,
                const glm::vec3& bendHint = glm::vec3(0, -0.3f, -1));

  glm::vec3 IkPosition(IkGoal goal) const { return At(goal).position; }
  void SetIkPosition(IkGoal goal, const glm::vec3& world);
  glm::quat IkRotation(IkGoal goal) const { return At(goal).rotation; }
  void SetIkRotation(IkGoal goal, const glm::quat& world);
  float IkPositionWeight(IkGoal goal) const { return At(goal).positionWeight; }
  void SetIkPositionWeight(IkGoal goal, float weight);
  float IkRotationWeight(IkGoal goal) const { return At(goal).rotationWeight; }
  void SetIkRotationWeight(IkGoal goal, float weight);

  // Bends the arms toward their goals, from the pose they are in now.
  void Solve();

 private:
  struct Arm {
    Ref<SceneObject> shoulder;
    Ref<SceneObject> elbow;
    Ref<SceneObject> hand;
    glm::vec3 bendHint{0, -0.3f, -1};
    glm::vec3 position{0.0f};
    glm::quat rotation{1, 0, 0, 0};
    float positionWeight = 0;
    float rotationWeight = 0;
  };
  Arm& At(IkGoal goal) { return arms_[goal == IkGoal::LeftHand ? 0 : 1]; }
  const Arm& At(IkGoal goal) const { return arms_[goal == IkGoal::LeftHand ? 0 : 1]; }

  std::array<Arm, 2> arms_;
};

}  // namespace engine
