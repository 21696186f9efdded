#pragma once
// The colours of a particle system: its start colour, its colour over lifetime and by speed
// (each keeps whether it is on and, by speed, its range).

#include <string>
#include <string_view>

#include "platform/render/ParticleSystem.h"
#include "skins/SkinSetterModule.h"

class SkinSetterModuleParticleSystem : public SkinSetterModule<engine::ParticleSystem> {
 public:
  // Scene data; a tag left at NotSet is not written.
  Hypercasual::Core::SkinTag startColorType = Hypercasual::Core::SkinTag::NotSetColor;
  Hypercasual::Core::SkinTag gradientColorOverLifetimeType =
      Hypercasual::Core::SkinTag::NotSetGradient;
  Hypercasual::Core::SkinTag gradientColorBySpeedType = Hypercasual::Core::SkinTag::NotSetGradient;

  const Hypercasual::Core::SkinTag& StartColorType() const { return startColorType; }
  void SetStartColorType(const Hypercasual::Core::SkinTag& tag) {
    startColorType = tag;
    Changed();
  }
  const Hypercasual::Core::SkinTag& GradientColorOverLifetimeType() const {
    return gradientColorOverLifetimeType;
  }
  void SetGradientColorOverLifetimeType(const Hypercasual::Core::SkinTag& tag) {
    gradientColorOverLifetimeType = tag;
    Changed();
  }
  const Hypercasual::Core::SkinTag& GradientColorBySpeedType() const {
    return gradientColorBySpeedType;
  }
  void SetGradientColorBySpeedType(const Hypercasual::Core::SkinTag& tag) {
    gradientColorBySpeedType = tag;
    Changed();
  }

 protected:
  void SetSkinInternal(const Hypercasual::Core::Skin& skin) override;
};
