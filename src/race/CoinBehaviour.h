#pragma once
// A coin to collect: it spins on its vertical axis, and whatever of its pickup layers enters it
// takes it: one more stored coin, one more point of score, a medium vibration, a "+1" over the
// coin and its sparkle, and the coin is gone.

#include <cstdint>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace engine {
class ParticleSystem;
}

class CoinBehaviour : public engine::Component {
 public:
  static constexpr float kDegreesPerSecond = 150.0f;
  static constexpr const char* kPickupText = "+1";
  // The sparkle, left at the scene's root, goes after this.
  static constexpr float kParticleSeconds = 2.0f;

  // Scene data.
  engine::Ref<engine::ParticleSystem> Particles;  // a child of the coin
  std::uint32_t PickupLayerMask = 0;

  bool Collected() const { return collected; }

  void OnUpdate() override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  bool collected = false;
};
