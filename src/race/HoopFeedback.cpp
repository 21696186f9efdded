/*
 * Turns a ball's speed at contact into a rotation shake, with a vibration if the hoop proved to be
 * on the user's lane. That lane is looked up once, by a routine started only with the Polish
 * switch on; until it finishes, contacts shake without vibrating.
 */
#include "race/HoopFeedback.h"

#include <algorithm>
#include <cmath>

#include "feedback/HapticManager.h"
#include "gameplay/Ball.h"
#include "gameplay/Lane.h"
#include "gameplay/LanePart.h"
#include "gameplay/Level.h"
#include "gameplay/Switches.h"
#include "platform/physics/Contact.h"
#include "platform/physics/Rigidbody.h"
#include "platform/tween/Tween.h"

float HoopFeedback::StrengthFor(float speed) const {
  const float span = velocityMinMax.Max - velocityMinMax.Min;
  // By default, speed 7 lies halfway from 2 to 12 and shakes by 5.5 degrees. Equal speed limits
  // would divide by zero, so they act as a threshold instead.
  float t = span != 0.0f ? (speed - velocityMinMax.Min) / span
                         : (speed >= velocityMinMax.Max ? 1.0f : 0.0f);
  // The clamp alone would let a NaN through to the tween.
  t = std::isfinite(t) ? std::clamp(t, 0.0f, 1.0f) : 0.0f;
  return shakeMinMax.Min + (shakeMinMax.Max - shakeMinMax.Min) * t;
}

void HoopFeedback::OnStart() {
  if (SwitchOn(&ABSettings::Polish)) StartRoutine(FindUserLane());
}

engine::Routine HoopFeedback::FindUserLane() {
  co_await engine::EndOfFrame{};
  engine::Ref<Level> level = Object().GetComponentInParent<Level>();
  engine::Ref<LanePart> lanePart = Object().GetComponentInParent<LanePart>();
  if (!level.Get() || !lanePart.Get()) co_return;
  // The level builds its lanes at the end of its first frame, which may come after ours.
  if (!level->LanesBuilt())
    co_await engine::WaitUntil{[level] { return !level.Get() || level->LanesBuilt(); }};
  if (!lanePart.Get()) co_return;
  const auto lane = lanePart->Lane();
  isUserLane = lane && lane->IsUserLane();
}

void HoopFeedback::OnContactBegin(const engine::Contact& contact) {
  if (!contact.otherObject) return;
  Ball* ball = contact.otherObject->GetComponentInParent<Ball>();
  if (!ball) return;
  const engine::Rigidbody* body = ball->Rigidbody();
  // A ball without a body counts as still and gets the weakest shake.
  const float speed = body ? glm::length(body->Velocity()) : 0.0f;
  engine::SceneObject* target = shaken.Get();
  engine::Transform& transform = (target ? *target : Object()).GetTransform();
  // Ends a shake still running, so that repeated strikes do not pile up on a tilted pose.
  engine::Tween::Complete(transform, false);
  engine::Tween::ShakeRotation(transform, duration, {StrengthFor(speed), 0.0f, 0.0f}, kVibrato,
                               kRandomness, true);
  if (isUserLane) HapticManager::VibrateIfPresent(HapticTypes::LightImpact);
}
