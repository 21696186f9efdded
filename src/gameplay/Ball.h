#pragma once
// One throwable ball. Held, it rides kinematic at its player's ball origin; thrown, it flies as a
// rigid body under the level, reports a miss two seconds after the throw unless a goal detector
// called Hit first, counts the physics steps in which it began touching something, and is
// destroyed destroyDelay seconds after the throw.

#include <glm/glm.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/Event.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Template.h"

namespace engine {
class Rigidbody;
}
class Level;

class Ball : public engine::Component {
 public:
  static constexpr float kDefaultDestroyDelay = 7.0f;
  static constexpr float kMissDelay = 2.0f;
  // The spin a throw gives is capped here, as a physics engine's default top spin would be: the
  // unit torque impulse alone would spin a light ball at hundreds of radians a second.
  static constexpr float kMaxThrowSpin = 7.0f;

  // The visible model, created as a child at the ball's first frame.
  const engine::Template& BallModelTemplate() const { return ballModelTemplate; }
  void SetBallModelTemplate(engine::Template value) { ballModelTemplate = std::move(value); }
  float DestroyDelay() const { return destroyDelay; }
  void SetDestroyDelay(float seconds) { destroyDelay = seconds; }

  engine::Event<> OnThrow;
  engine::Event<> OnHit;
  engine::Event<> OnMiss;

  engine::Rigidbody* Rigidbody() const;
  ::Level* GetLevel() const;
  // Physics steps in which at least one new contact began.
  int HitCount() const { return hitCount; }
  bool IsThrown() const { return isThrown; }

  // Lets go at this velocity: dynamic, interpolated, spinning back, re-parented to the level
  // (keeping its world place), destroyed after destroyDelay; raises OnThrow and starts the miss
  // timer. Nothing without a rigid body or when already thrown.
  void Throw(const glm::vec3& velocity);
  // A goal: cancels the pending miss (every routine of the ball), then raises OnHit.
  void Hit();

  void OnCreate() override;
  void OnStart() override;
  void OnContactBegin(const engine::Contact& contact) override;
  void OnFixedStep() override;

 private:
  engine::Routine MissTimer();

  engine::Template ballModelTemplate;
  float destroyDelay = kDefaultDestroyDelay;
  engine::Ref<engine::Rigidbody> rigidbody;
  engine::Ref<::Level> level;
  bool wasHitThisFrame = false;
  int hitCount = 0;
  bool isThrown = false;
};
