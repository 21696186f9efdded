#pragma once
// The redirect the hoop helpers share: a ball that struck the hoop is sent at the hoop's target
// point once it no longer moves on into the hoop, keeping its speed.

#include <functional>

#include <glm/glm.hpp>

#include "platform/scene/Ref.h"
#include "platform/scene/Routine.h"

namespace engine {
class Rigidbody;
class SceneObject;
}  // namespace engine

class BallRedirect {
 public:
  BallRedirect() = delete;

  // Physics steps a ball still moving forward (velocity z above 0) is given to bounce back.
  static constexpr int kMaxBounceSteps = 2;

  // lerp(velocity, the direction to the target times the speed, blend), the blend held to
  // [0, 1]; the velocity unchanged when the ball is already at the target.
  static glm::vec3 Redirected(const glm::vec3& velocity, const glm::vec3& position,
                              const glm::vec3& target, float blend);

  // Waits while the body still moves forward, one physics step at a time and at most
  // kMaxBounceSteps of them, then redirects it with the blend read at that moment. Ends quietly
  // when the body or the target has gone meanwhile.
  static engine::Routine AfterBounce(engine::Ref<engine::Rigidbody> body,
                                     engine::Ref<engine::SceneObject> target,
                                     std::function<float()> blend);
};
