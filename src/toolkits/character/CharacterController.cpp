/*
 * Drives a capsule-shaped rigid body by setting its velocity at each physics step. A step checks
 * the settings, senses the ground, picks the next motion state, raises StateChanged if it differs,
 * and then lets Move compute the velocity for that state and Turn swing the look towards it. Input
 * and jump requests are stored between steps and read in the next one. Move and Turn rely on the
 * state and ground contact that the same step has just refreshed, so the order matters.
 */
#include "toolkits/character/CharacterController.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "platform/log/Log.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "toolkits/character/GroundSensor.h"

namespace toolkits {
namespace {

constexpr float kStandingRadius = 0.4f;
constexpr float kStandingHeight = 1.8f;
// How fast the feet are pulled back onto the ground they float over.
constexpr float kGroundSnapSpeed = 1.5f;
constexpr float kTurnRate = 12.0f;  // per second, of the way left to turn
constexpr float kTurnSpeed = 0.2f;  // slower than this, the look keeps its heading

// Goes at most step along the way and lands on the target instead of overshooting. From (0, 0, 0)
// to (3, 0, 4) with step 1 gives (0.6, 0, 0.8). The zero-length test avoids dividing by 0.
glm::vec3 MoveTowards(const glm::vec3& from, const glm::vec3& to, float step) {
  const glm::vec3 gap = to - from;
  const float length = glm::length(gap);
  if (length <= step || length <= 0.0f) return to;
  return from + gap * (step / length);
}

glm::vec3 Flat(const glm::vec3& v) {
  return {v.x, 0.0f, v.z};
}

// A setting outside its range is logged and replaced by its default.
void Checked(float& value, float least, float most, float fallback, const char* name) {
  // Both ends of the range are allowed; NaN and infinity are not.
  if (std::isfinite(value) && value >= least && value <= most) return;
  engine::LogWarning("character: {} {} is outside [{}, {}], using {}", name, value, least, most,
                     fallback);
  value = fallback;
}

}  // namespace

void CharacterController::SetMoveInput(const glm::vec2& input) {
  const float length = glm::length(input);
  // Input shorter than 1 keeps its length, so a half-pushed stick walks at half speed; (3, 4)
  // becomes (0.6, 0.8). Input that is not finite counts as none, which keeps NaN out of the body's
  // velocity.
  input_ = std::isfinite(length) ? (length > 1.0f ? input / length : input) : glm::vec2(0.0f);
}

// Zero while there is no body, as before OnCreate.
glm::vec3 CharacterController::Velocity() const {
  const engine::Rigidbody* body = body_.Get();
  return body ? body->Velocity() : glm::vec3(0.0f);
}

void CharacterController::OnCreate() {
  engine::SceneObject& object = Object();
  engine::CapsuleCollider* capsule = object.GetComponent<engine::CapsuleCollider>();
  // A capsule already on the object keeps its own size and centre; the standing measures apply to
  // one added here.
  if (!capsule) {
    capsule = &object.AddComponent<engine::CapsuleCollider>();
    capsule->SetRadius(kStandingRadius);
    capsule->SetHeight(kStandingHeight);
    capsule->SetCenter({0.0f, kStandingHeight * 0.5f, 0.0f});
  }
  // Walls and the ground neither hold nor brake it: its velocity is its own doing.
  capsule->SetFriction(0.0f);
  capsule_ = capsule;
  // Collected once, after the capsule is in place: colliders added to the character later are not
  // in the list handed to the ground sensor.
  for (engine::Collider* collider : object.GetComponentsInChildren<engine::Collider>(true))
    own_.emplace_back(collider);

  engine::Rigidbody* body = object.GetComponent<engine::Rigidbody>();
  if (!body) body = &object.AddComponent<engine::Rigidbody>();
  body->SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
  body->SetInterpolation(engine::RigidbodyInterpolation::Interpolate);
  body->SetAngularDrag(0.0f);
  body_ = body;
}

void CharacterController::OnFixedStep() {
  // Read at every step, so a change made at run time is checked too (and logged once).
  Checked(moveSpeed, 0.0f, 100.0f, kMoveSpeed, "move speed");
  Checked(acceleration, 0.0f, 1000.0f, kAcceleration, "acceleration");
  Checked(airControl, 0.0f, 1.0f, kAirControl, "air control");
  Checked(jumpHeight, 0.0f, 50.0f, kJumpHeight, "jump height");
  Checked(slopeLimit, 0.0f, 89.0f, kSlopeLimit, "slope limit");
  Checked(groundSkin, 0.0f, 1.0f, kGroundSkin, "ground skin");
  engine::Rigidbody* body = body_.Get();
  engine::CapsuleCollider* capsule = capsule_.Get();
  // A kinematic body is left alone: state, timer and velocity stay as they were.
  if (!body || !capsule || body->IsKinematic()) return;
  const float seconds = GetScene().GetClock().PhysicsStep();

  GroundProbe probe;
  probe.center = GetTransform().TransformPoint(capsule->Center());
  probe.radius = capsule->Radius();
  probe.height = capsule->Height();
  probe.skin = groundSkin;
  std::vector<engine::Collider*> own;
  for (const auto& ref : own_) {
    // The references are resolved again at each step, so a collider that is gone drops out.
    if (engine::Collider* collider = ref.Get()) own.push_back(collider);
  }
  ground_ = GroundSensor::Sense(engine::PhysicsWorld::Of(GetScene()), probe, own);

  MotionSense sense;
  sense.current = state_;
  sense.ground = ground_;
  sense.verticalSpeed = body->Velocity().y;
  sense.jumpAsked = jumpAsked_;
  sense.slopeLimitDegrees = slopeLimit;
  // Cleared whatever state comes out, so a jump asked for in the air is not saved up for landing.
  // Clearing it before StateChanged is raised lets a listener's own Jump() count for the next
  // step.
  jumpAsked_ = false;
  const CharacterMotionState next = NextMotionState(sense);
  if (next != state_) {
    const CharacterMotionState was = state_;
    state_ = next;
    timeInState_ = 0.0f;
    // Listeners already see the new state, the fresh ground contact and a timer of 0, but the
    // velocity from before this step's Move.
    StateChanged.Raise(was, next);
  } else {
    timeInState_ += seconds;
  }

  // The rest of the floating gap is closed by pulling the feet down, not by gravity.
  const float gap = ground_.distance - GroundSensor::RestingDistance(probe, ground_.slopeDegrees);
  Move(seconds);
  // Gaps up to 5 mm are left, so the pull does not act on tiny differences. It must follow Move,
  // which overwrites the velocity; the next grounded Move strips the part along the normal again,
  // so pulls do not add up. At a step of 0.02 seconds one pull covers up to 3 cm.
  if (state_ == CharacterMotionState::Grounded && gap > 0.005f)
    body->SetVelocity(body->Velocity() - ground_.normal * kGroundSnapSpeed);
  Turn(body->Velocity());
}

void CharacterController::Move(float seconds) {
  engine::Rigidbody& body = *body_.Get();
  const glm::vec3 gravity = engine::PhysicsWorld::Of(GetScene()).Gravity();
  const glm::vec3 wish = glm::vec3(input_.x, 0.0f, input_.y) * moveSpeed;
  // With the defaults and a step of 0.02 seconds this is 25 * 0.35 * 0.02 = 0.175 metres per
  // second.
  const float airStep = acceleration * airControl * seconds;
  glm::vec3 velocity = body.Velocity();

  // Each case sets the gravity flag itself, because the body keeps it from one step to the next.
  switch (state_) {
    case CharacterMotionState::Grounded: {
      body.SetUseGravity(false);
      // Along the surface, at the wished speed whichever way the slope goes.
      const glm::vec3 n = ground_.normal;
      // Projecting onto the surface shortens the wish, so the next line restores its length.
      // Walking at 4.5 up a 30 degree slope, (4.5, 0, 0) projects to about (3.38, 1.95, 0), 3.9
      // long, and is stretched to (3.9, 2.25, 0). With no input, along stays zero and is not
      // normalised.
      glm::vec3 along = wish - n * glm::dot(wish, n);
      if (glm::length(along) > 0.0f) along = glm::normalize(along) * glm::length(wish);
      const glm::vec3 onSurface = velocity - n * glm::dot(velocity, n);
      velocity = MoveTowards(onSurface, along, acceleration * seconds);
      break;
    }
    case CharacterMotionState::Jumping: {
      body.SetUseGravity(true);
      const float g = glm::length(gravity);
      velocity = MoveTowards(Flat(velocity), wish, acceleration * seconds);
      // The take-off speed that rises to jumpHeight under gravity, from v * v = 2 * g * h: 1.2
      // metres at 9.81 gives about 4.85. It replaces the vertical speed instead of adding to it,
      // so earlier motion does not change the height.
      velocity.y = std::sqrt(2.0f * g * std::max(0.0f, jumpHeight));
      break;
    }
    case CharacterMotionState::Sliding: {
      body.SetUseGravity(true);
      // Gravity takes it downhill; the input steers across the slope and may hurry it down,
      // never up.
      glm::vec3 downhill = Flat(ground_.normal);
      if (glm::length(downhill) > 0.0f) downhill = glm::normalize(downhill);
      // Removing the part along the slope makes an uphill push count for nothing: with downhill
      // (1, 0, 0), a wish of (-4.5, 0, 0) steers by zero.
      glm::vec3 steer = wish - downhill * glm::dot(wish, downhill);
      const glm::vec3 across = Flat(velocity) - downhill * glm::dot(Flat(velocity), downhill);
      // Adding just the change in the sideways part leaves the downhill and vertical speed to
      // gravity.
      velocity += MoveTowards(across, steer, airStep) - across;
      if (glm::dot(wish, downhill) > 0.0f)
        velocity += downhill * std::min(airStep, glm::dot(wish, downhill));
      break;
    }
    case CharacterMotionState::Rising:
    case CharacterMotionState::Falling: {
      body.SetUseGravity(true);
      const glm::vec3 flat = MoveTowards(Flat(velocity), wish, airStep);
      // Vertical speed passes through unchanged, so gravity alone shapes the arc.
      velocity = {flat.x, velocity.y, flat.z};
      break;
    }
  }
  body.SetVelocity(velocity);
}

void CharacterController::Turn(const glm::vec3& velocity) {
  engine::SceneObject* look = facing.Get();
  const glm::vec3 flat = Flat(velocity);
  // The speed test also keeps a zero vector from being normalised below.
  if (!look || glm::length(flat) < kTurnSpeed) return;
  // By default glm's quatLookAt points local -Z along the given direction; negating it makes local
  // +Z face the way of travel.
  const glm::quat wanted = glm::quatLookAt(-glm::normalize(flat), glm::vec3(0.0f, 1.0f, 0.0f));
  const float seconds = GetScene().GetClock().PhysicsStep();
  engine::Transform& transform = look->GetTransform();
  transform.SetRotation(
      glm::slerp(transform.Rotation(), wanted, std::min(1.0f, kTurnRate * seconds)));
}

}  // namespace toolkits
