#pragma once
// A finish-line trigger: while the level is being played, anything that enters it wins the
// level, and an entry on one of the trigger layers also plays the line's particle effects with
// a success vibration.

#include <cstdint>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace engine {
class ParticleSystem;
}

class FinishBehaviour : public engine::Component {
 public:
  // Physics layers (bit i for layer i) whose entry sets off the effects.
  std::uint32_t TriggerLayerMask() const { return triggerLayerMask; }
  void SetTriggerLayerMask(std::uint32_t mask) { triggerLayerMask = mask; }
  // Every particle effect below the line, collected when created.
  const std::vector<engine::Ref<engine::ParticleSystem>>& Particles() const { return particles; }

  void OnCreate() override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  std::uint32_t triggerLayerMask = 0;
  std::vector<engine::Ref<engine::ParticleSystem>> particles;
};
