#pragma once
// The part of a panel that a finger drags open and shut. Its numbers shape the hand-off from the
// finger to the settling spring.

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace Nuboworks::Panels {

class NuboPanel;

class NuboDraggableContent : public engine::Component {
 public:
  const engine::Ref<NuboPanel>& Panel() const { return panel_; }
  void SetPanel(engine::Ref<NuboPanel> panel) { panel_ = panel; }
  // Share of the finger's speed the panel keeps when let go.
  float Inertia() const { return inertia_; }
  void SetInertia(float inertia) { inertia_ = inertia; }
  // Fastest the panel moves after release, in panel travels per second.
  float MaxVelocity() const { return maxVelocity_; }
  void SetMaxVelocity(float velocity) { maxVelocity_ = velocity; }
  // Kept as authored data; the spring needs neither.
  float SlowingRadius() const { return slowingRadius_; }
  void SetSlowingRadius(float radius) { slowingRadius_ = radius; }
  float BreakingForce() const { return breakingForce_; }
  void SetBreakingForce(float force) { breakingForce_ = force; }

 private:
  engine::Ref<NuboPanel> panel_;
  float inertia_ = 1.0f;
  float maxVelocity_ = 3.0f;
  float slowingRadius_ = 0.4f;
  float breakingForce_ = 4.0f;
};

}  // namespace Nuboworks::Panels
