/*
 * Plays the trampoline's entry effects, a ring wobble and a particle burst. The switch is read on
 * each entry, and a missing ring or particle system skips just its own effect.
 */
#include "gameplay/TrampolineBase.h"

#include "gameplay/Switches.h"
#include "platform/render/ParticleSystem.h"
#include "platform/tween/Tween.h"

void TrampolineBase::OnCreate() {
  particleSystem = Object().GetComponentInChildren<engine::ParticleSystem>();
}

void TrampolineBase::OnTriggerEnter(engine::Collider& /*other*/) {
  if (!SwitchOn(&ABSettings::Polish)) return;
  if (engine::SceneObject* target = ring.Get()) {
    // Completed first, so that a quick second entry does not start its punch from a half-scaled
    // ring.
    engine::Tween::Complete(target->GetTransform());
    engine::Tween::PunchScale(target->GetTransform(), glm::vec3(0.075f, 0.0f, 0.075f), 0.5f, 10,
                              1.0f);
  }
  if (engine::ParticleSystem* particles = particleSystem.Get()) particles->Play();
}
