#pragma once
// One part of a pole stack. The first ball to strike it is recorded on the stack; if the part
// is destructible and the ball had not struck the stack before, the part is freed, pushed
// forward along the track, shrinks away and is gone 2.5 seconds later. Each ball can therefore
// knock out at most one part of a stack.

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace engine {
class Rigidbody;
}
class PoleStack;

class PoleStackPart : public engine::Component {
 public:
  static constexpr float kShrinkDelay = 1.0f;
  static constexpr float kShrinkSeconds = 1.0f;
  static constexpr float kDestroyDelay = 2.5f;

  // Newton seconds along +z given to a knocked part.
  float Force() const { return force; }
  void SetForce(float value) { force = value; }
  bool IsDestructible() const { return isDestructible; }
  void SetIsDestructible(bool value) { isDestructible = value; }
  bool WasHit() const { return wasHit; }
  PoleStack* GetPoleStack() const;

  void OnCreate() override;
  void OnContactBegin(const engine::Contact& contact) override;

 private:
  void KnockOut();

  float force = 0.0f;
  bool isDestructible = true;
  engine::Ref<engine::Rigidbody> rigidbody;
  bool wasHit = false;
  engine::Ref<PoleStack> poleStack;
};
