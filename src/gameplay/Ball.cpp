#include "gameplay/Ball.h"

#include <algorithm>

#include "gameplay/Level.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/Scene.h"

engine::Rigidbody* Ball::Rigidbody() const {
  return rigidbody.Get();
}

Level* Ball::GetLevel() const {
  return level.Get();
}

void Ball::OnCreate() {
  level = Object().GetComponentInParent<::Level>();
  rigidbody = GetComponent<engine::Rigidbody>();
}

void Ball::OnStart() {
  if (ballModelTemplate) GetScene().Instantiate(ballModelTemplate, &Object());
}

void Ball::Throw(const glm::vec3& velocity) {
  engine::Rigidbody* body = rigidbody.Get();
  if (!body || isThrown) return;
  isThrown = true;
  body->SetInterpolation(engine::RigidbodyInterpolation::Interpolate);
  body->SetIsKinematic(false);
  body->SetVelocity(velocity);
  // A unit torque impulse about the left axis (backspin), as a change of spin: I = 2/5 m r^2.
  float spin = kMaxThrowSpin;
  if (const auto* sphere = GetComponent<engine::SphereCollider>()) {
    const float radius = sphere->Radius() * GetTransform().LossyScale().x;
    const float inertia = 0.4f * body->Mass() * radius * radius;
    if (inertia > 0) spin = std::min(1.0f / inertia, kMaxThrowSpin);
  }
  body->SetAngularVelocity(glm::vec3(-spin, 0.0f, 0.0f));
  ::Level* owner = level.Get();
  Object().SetParent(owner ? &owner->Object() : nullptr, true);
  GetScene().Destroy(Object(), destroyDelay);
  OnThrow.Raise();
  StartRoutine(MissTimer());
}

engine::Routine Ball::MissTimer() {
  co_await engine::WaitSeconds{kMissDelay};
  OnMiss.Raise();
}

void Ball::Hit() {
  StopAllRoutines();
  OnHit.Raise();
}

void Ball::OnContactBegin(const engine::Contact& /*contact*/) {
  wasHitThisFrame = true;
}

// A contact is counted at the start of the step after the one in which it began.
void Ball::OnFixedStep() {
  if (!wasHitThisFrame) return;
  wasHitThisFrame = false;
  ++hitCount;
}
