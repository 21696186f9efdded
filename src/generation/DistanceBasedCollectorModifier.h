#pragma once
// Clears generated objects left behind: every frame, while the oldest one is farther than
// Distance from the target (TargetManager's Target), it is cleared.

#include "generation/Collector.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class DistanceBasedCollectorModifier : public engine::Component {
 public:
  static constexpr float MAX_REASONABLE_DISTANCE = 10000.0f;

  float Distance() const { return _distance; }
  // Clamped to [0, MAX_REASONABLE_DISTANCE]; NaN is ignored.
  void SetDistance(float value);

  // Finds the collector on this object.
  void OnCreate() override;
  void OnUpdate() override;

 private:
  float _distance = 40.0f;
  engine::Ref<Collector> _collector;
};
