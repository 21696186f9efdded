#pragma once
// A goal made plain to see at the rim: a burst of sparks, the rim glowing for a moment and a ring
// of light spreading out from it, all fading away. It only looks, so a run without presentation
// (headless) skips it altogether.

#include "platform/render/Color.h"
#include "platform/scene/Component.h"
#include "platform/scene/Event.h"
#include "platform/scene/Ref.h"

namespace engine {
class Drawable;
class ParticleSystem;
}  // namespace engine

class GoalTrigger;

class GoalFlash : public engine::Component {
 public:
  // Scene data.
  engine::Ref<GoalTrigger> goalTrigger;
  engine::Ref<engine::ParticleSystem> burst;
  engine::Ref<engine::Drawable> rim;
  // Shown only during a flash: it grows from the rim's size to `waveGrowth` times it and fades.
  engine::Ref<engine::Drawable> wave;
  float waveGrowth = 2.2f;
  engine::Color flashColor{1.0f, 0.92f, 0.55f};
  float duration = 0.6f;

  // How strongly the rim glows now, 1 at the goal down to 0 once the flash is over.
  float Glow() const;
  // Sparks and glow now, as for a goal; nothing without presentation.
  void Flash();

  void OnStart() override;
  void OnUpdate() override;

 private:
  void ShowGlow();

  engine::ScopedConnection onGoal;
  float left = 0.0f;
  engine::Color restEmission;
  engine::Color waveColor;
};
