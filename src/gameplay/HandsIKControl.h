#pragma once
// Keeps both hands of the animated character on the held ball, and pushes them forward on a
// throw: the push goes out over `duration`, the hands let go, and it comes back over `duration`
// again while the hand weight falls to 0; the weight returns to 1 when a new ball is drawn.
// The goals are set every frame before the animator's pass, which bends the arms to them.
// Switched off (the race is decided), the arms are left to the animation.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace engine {
class Animator;
class HandIk;
class SceneObject;
class Transform;
}  // namespace engine

class HandsIKControl : public engine::Component {
 public:
  static constexpr float kDefaultDuration = 0.3f;
  // How fast the hand weight moves, per second.
  static constexpr float kWeightSpeed = 3.0f;

  // Hand placements in the ball origin's space.
  const glm::vec3& LeftLocalPosition() const { return leftLocalPosition; }
  const glm::vec3& RightLocalPosition() const { return rightLocalPosition; }
  void SetLocalPositions(const glm::vec3& left, const glm::vec3& right) {
    leftLocalPosition = left;
    rightLocalPosition = right;
  }
  void SetLocalRotations(const glm::quat& left, const glm::quat& right) {
    leftLocalRotation = left;
    rightLocalRotation = right;
  }
  const glm::vec3& ThrowLocalOffset() const { return throwLocalOffset; }
  void SetThrowLocalOffset(const glm::vec3& offset) { throwLocalOffset = offset; }
  float Duration() const { return duration; }
  void SetDuration(float seconds) { duration = seconds; }

  // The ball origin the hands hold; valid within the call.
  engine::Transform* Target() const;
  void SetTarget(engine::Transform* transform);

  const glm::vec3& CurrentLocalOffset() const { return currentLocalOffset; }
  float Weight() const { return weight; }
  bool HasBall() const { return hasBall; }

  void OnDrawBall() { hasBall = true; }
  // Restarts the push from zero offset, also during a push.
  void OnThrow();

  void OnCreate() override;
  void OnUpdate() override;
  void OnDisable() override;

 private:
  engine::Routine Push();
  void PlaceHands(engine::HandIk& ik, const engine::Transform& target) const;

  glm::vec3 leftLocalPosition{-0.14f, 0.0f, -0.05f};
  glm::vec3 rightLocalPosition{0.14f, 0.0f, -0.05f};
  glm::quat leftLocalRotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::quat rightLocalRotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 throwLocalOffset{0.0f, 0.15f, 0.3f};
  float duration = kDefaultDuration;
  engine::Ref<engine::Animator> animator;
  glm::vec3 currentLocalOffset{0.0f};
  engine::Ref<engine::SceneObject> target;
  float weight = 1;
  bool hasBall = true;
};
