#pragma once
// The effects manager's camera shake: three authored signal shapes on one camera-shake source.
// An impulse takes the shape of its strength; an unknown strength keeps the shape last set.

#include "platform/render/CameraImpulseSource.h"
#include "platform/render/ShakeSignal.h"
#include "platform/scene/Ref.h"

class CameraShakeController {
 public:
  enum class ImpulseType { Light = 0, Medium = 1, Heavy = 2 };

  CameraShakeController();

  engine::Ref<engine::CameraImpulseSource> ImpulseSource() const { return impulseSource; }
  void SetImpulseSource(engine::Ref<engine::CameraImpulseSource> source) { impulseSource = source; }
  const engine::ShakeSignal& LightSignal() const { return lightSignal; }
  const engine::ShakeSignal& MediumSignal() const { return mediumSignal; }
  const engine::ShakeSignal& HeavySignal() const { return heavySignal; }
  void SetSignals(const engine::ShakeSignal& light, const engine::ShakeSignal& medium,
                  const engine::ShakeSignal& heavy);

  // Nothing without a source.
  void GenerateImpulse(ImpulseType type);

 private:
  engine::Ref<engine::CameraImpulseSource> impulseSource;
  engine::ShakeSignal lightSignal;
  engine::ShakeSignal mediumSignal;
  engine::ShakeSignal heavySignal;
};
