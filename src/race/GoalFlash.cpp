/*
 * Runs one flash as a countdown: Flash sets the time left, OnUpdate lowers it, and ShowGlow
 * redraws rim and wave from it. The colours found at the start are saved, so the last redraw can
 * put them back.
 */
#include "race/GoalFlash.h"

#include <algorithm>

#include "gameplay/GoalTrigger.h"
#include "platform/render/Drawable.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Time.h"

void GoalFlash::OnStart() {
  if (engine::Drawable* ring = wave.Get()) ring->Object().SetActive(false);
  if (GoalTrigger* trigger = goalTrigger.Get())
    onGoal = trigger->OnBallTrigger.Subscribe([this](Ball&) { Flash(); });
}

float GoalFlash::Glow() const {
  // A duration of zero or less gives no glow, which also avoids the division.
  return duration > 0.0f ? std::clamp(left / duration, 0.0f, 1.0f) : 0.0f;
}

void GoalFlash::Flash() {
  if (!GetScene().Presentation()) return;
  if (engine::ParticleSystem* sparks = burst.Get()) {
    sparks->Stop(engine::ParticleSystem::StopBehavior::StopEmittingAndClear);
    sparks->Play();
  }
  // A goal during a flash starts it again, from the colours there were before the first.
  if (left <= 0.0f) {
    // Saved only when no flash is running; during one, the materials hold blended colours that
    // would become the new resting ones.
    if (engine::Drawable* drawable = rim.Get())
      restEmission = drawable->GetMaterial().GetColor(engine::Material::kEmissionColor);
    if (engine::Drawable* ring = wave.Get())
      waveColor = ring->GetMaterial().GetColor(engine::Material::kBaseColor);
  }
  if (engine::Drawable* ring = wave.Get()) ring->Object().SetActive(true);
  left = duration;
  ShowGlow();
}

void GoalFlash::OnUpdate() {
  if (left <= 0.0f) return;
  left = std::max(left - engine::Time::DeltaTime(), 0.0f);
  ShowGlow();
}

void GoalFlash::ShowGlow() {
  const float glow = Glow();
  // The wave spreads fast and slows down, eased out.
  const float strength = glow * glow;
  if (engine::Drawable* drawable = rim.Get()) {
    drawable->GetMaterial().SetColor(engine::Material::kEmissionColor,
                                     engine::Color::Lerp(restEmission, flashColor, glow));
  }
  engine::Drawable* ring = wave.Get();
  if (!ring) return;
  engine::Color color = waveColor;
  // The last frame restores full alpha and size before hiding the ring, so the next flash saves
  // the true colour. The rim needs no such step, as a glow of 0 blends to restEmission.
  if (left <= 0.0f) {
    ring->GetMaterial().SetColor(engine::Material::kBaseColor, color);
    ring->GetTransform().SetLocalScale(glm::vec3(1.0f));
    ring->Object().SetActive(false);
    return;
  }
  // Halfway through, glow is 0.5 and strength 0.25, so a growth of 2.2 already gives a spread of
  // 1.9.
  const float spread = 1.0f + (waveGrowth - 1.0f) * (1.0f - strength);
  ring->GetTransform().SetLocalScale(glm::vec3(spread, 1.0f, spread));
  color.a *= glow;
  ring->GetMaterial().SetColor(engine::Material::kBaseColor, color);
}
