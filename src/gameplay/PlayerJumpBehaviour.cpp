/*
 * Writes bounce and long-jump velocities straight onto the rigidbody and announces both through
 * events. A long jump solves for the launch that meets its target, raises a flag that makes Jump
 * do nothing, and starts a routine that lowers the flag again. A win or loss freezes the body.
 * LongJumpPoint uses the same solver, so its points lie on the arc that is launched.
 */
#include "gameplay/PlayerJumpBehaviour.h"

#include <cmath>
#include <numbers>

#include "gameplay/PlayerStateBehaviour.h"
#include "platform/log/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Scene.h"

void PlayerJumpBehaviour::OnCreate() {
  rigidbody = GetComponent<engine::Rigidbody>();
  playerStateBehaviour = GetComponent<PlayerStateBehaviour>();
  if (PlayerStateBehaviour* state = playerStateBehaviour.Get()) {
    onWin = state->OnWin.Subscribe([this] { Stop(); });
    onLose = state->OnLose.Subscribe([this] { Stop(); });
  }
}

void PlayerJumpBehaviour::Stop() {
  if (engine::Rigidbody* body = rigidbody.Get()) body->SetIsKinematic(true);
}

void PlayerJumpBehaviour::Jump() {
  // Returns before the event as well, so listeners hear no bounce that did not happen.
  if (isMakingLongJump) return;
  if (engine::Rigidbody* body = rigidbody.Get())
    body->SetVelocity(glm::vec3(0.0f, jumpUpVelocity, 0.0f));
  OnJump.Raise();
}

void PlayerJumpBehaviour::LongJumpToTarget(const glm::vec3& target) {
  engine::Rigidbody* body = rigidbody.Get();
  if (!body) return;
  const float gravity = glm::length(engine::PhysicsWorld::Of(GetScene()).Gravity());
  const auto velocity = LongJumpVelocity(GetTransform().Position(), target, longJumpAngle, gravity);
  if (!velocity) {
    engine::LogWarning("player '{}': no long jump at {} degrees reaches the target", Name(),
                       longJumpAngle);
    return;
  }
  isMakingLongJump = true;
  body->SetVelocity(*velocity);
  // An older guard left running would lower the flag too early: with launches at 0 s and 0.15 s,
  // the second would be guarded for only 0.05 s.
  StopRoutine(guard);
  guard = StartRoutine(LongJumpGuard());
  OnLongJump.Raise();
}

engine::Routine PlayerJumpBehaviour::LongJumpGuard() {
  co_await engine::WaitSeconds{kLongJumpGuardSeconds};
  isMakingLongJump = false;
}

std::optional<glm::vec3> PlayerJumpBehaviour::LongJumpVelocity(const glm::vec3& from,
                                                               const glm::vec3& target,
                                                               float angleDegrees, float gravity) {
  const float theta = angleDegrees * std::numbers::pi_v<float> / 180.0f;
  const glm::vec3 horizontal(target.x - from.x, 0.0f, target.z - from.z);
  const float d = glm::length(horizontal);
  const float h = from.y - target.y;
  // s is the horizontal speed: the flight lasts d / s seconds, in which the body must end up h
  // lower. With 45 degrees, gravity 10, d = 10 and h = 0, s is about 7.07 and w is 10.
  const float s = std::sqrt(0.5f * gravity * d * d / (h + d * std::tan(theta)));
  const float w = s / std::cos(theta);
  // A target ahead but on or above the launch line makes the divisor zero or negative, so w comes
  // out infinite or NaN.
  if (!std::isfinite(w)) return std::nullopt;
  // The local launch (0, w sin, w cos) along +z, turned about up towards the target: the same as
  // laying its forward part along the horizontal direction.
  const glm::vec3 direction = d > 0 ? horizontal / d : glm::vec3(0.0f, 0.0f, 1.0f);
  return glm::vec3(0.0f, w * std::sin(theta), 0.0f) + direction * (w * std::cos(theta));
}

std::optional<glm::vec3> PlayerJumpBehaviour::LongJumpPoint(const glm::vec3& from,
                                                            const glm::vec3& target,
                                                            float angleDegrees, float gravity,
                                                            float fraction) {
  const auto velocity = LongJumpVelocity(from, target, angleDegrees, gravity);
  if (!velocity) return std::nullopt;
  // Horizontal speed is constant along the arc, so a fraction of the way is the same fraction of
  // the flight time.
  const float way = glm::length(glm::vec2(target.x - from.x, target.z - from.z));
  const float speed = glm::length(glm::vec2(velocity->x, velocity->z));
  // A jump in place has no way to go: it is still at its start.
  const float t = speed > 0.0f ? fraction * way / speed : 0.0f;
  return from + *velocity * t + glm::vec3(0.0f, -0.5f * gravity * t * t, 0.0f);
}
