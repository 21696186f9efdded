#pragma once
// The exploding part of a pole stack. The first strike of a ball new to the stack blows it up:
// every destructible stack part within the radius, of whichever stack, is destroyed at once
// with an explosion effect where it stood, and the explosive goes too. Top parts survive.

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Template.h"

class PoleStack;

class PoleStackPartTNT : public engine::Component {
 public:
  static constexpr float kDefaultRadius = 2.4f;
  static constexpr float kEffectSeconds = 2.0f;

  const engine::Template& ExplosionEffect() const { return explosionEffect; }
  void SetExplosionEffect(engine::Template value) { explosionEffect = std::move(value); }
  float Radius() const { return radius; }
  void SetRadius(float value) { radius = value; }
  PoleStack* GetPoleStack() const;
  bool Exploded() const { return exploded; }

  void OnCreate() override;
  void OnContactBegin(const engine::Contact& contact) override;

 private:
  void Explode();

  engine::Template explosionEffect;
  float radius = kDefaultRadius;
  engine::Ref<PoleStack> poleStack;
  bool exploded = false;
};
