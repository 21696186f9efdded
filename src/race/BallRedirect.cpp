/*
 * Waits briefly for a ball to stop moving forward, then blends its velocity towards the target.
 */
#include "race/BallRedirect.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

glm::vec3 BallRedirect::Redirected(const glm::vec3& velocity, const glm::vec3& position,
                                   const glm::vec3& target, float blend) {
  const glm::vec3 offset = target - position;
  const float distance = glm::length(offset);
  // Written as a negation so that a NaN distance also returns the velocity unchanged.
  if (!(distance > 1e-6f) || !std::isfinite(blend)) return velocity;
  const glm::vec3 aimed = offset / distance * glm::length(velocity);
  // A straight blend, so speed can dip in between: (0, 0, -4) and (4, 0, 0) at 0.5 give (2, 0,
  // -2), about 2.83.
  return velocity + (aimed - velocity) * std::clamp(blend, 0.0f, 1.0f);
}

engine::Routine BallRedirect::AfterBounce(engine::Ref<engine::Rigidbody> body,
                                          engine::Ref<engine::SceneObject> target,
                                          std::function<float()> blend) {
  for (int step = 0; step < kMaxBounceSteps; ++step) {
    const engine::Rigidbody* moving = body.Get();
    if (!moving || moving->Velocity().z <= 0.0f) break;
    co_await engine::NextPhysicsStep{};
  }
  // Fetched again after the waits. A ball still moving forward after the last step is redirected
  // too.
  engine::Rigidbody* ball = body.Get();
  const engine::SceneObject* point = target.Get();
  if (!ball || !point || !blend) co_return;
  ball->SetVelocity(Redirected(ball->Velocity(), ball->Object().GetTransform().Position(),
                               point->GetTransform().Position(), blend()));
}
