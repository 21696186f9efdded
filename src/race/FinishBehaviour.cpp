/*
 * Wins the level when a collider enters while a level is being played. Creation gathers the
 * particle systems at or below this object, and an entry on one of the chosen layers plays them
 * with a vibration before the win is reported to the level manager.
 */
#include "race/FinishBehaviour.h"

#include "core/LevelManager.h"
#include "feedback/HapticManager.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/SceneObject.h"

void FinishBehaviour::OnCreate() {
  particles.clear();
  for (engine::ParticleSystem* effect :
       Object().GetComponentsInChildren<engine::ParticleSystem>(true))
    particles.emplace_back(effect);
}

void FinishBehaviour::OnTriggerEnter(engine::Collider& other) {
  LevelManager* manager = LevelManager::Instance();
  if (!manager || !manager->IsPlaying()) return;
  // A collider is on its body's layer when it moves with one.
  const engine::Rigidbody* body = other.AttachedRigidbody();
  const int layer = body ? body->Object().Layer() : other.Object().Layer();
  // The range test comes first because shifting a 32-bit value by a negative amount or by 32 and
  // more is undefined. The mask decides only about the effects and the vibration.
  if (layer >= 0 && layer < 32 && (triggerLayerMask & (1u << static_cast<unsigned>(layer))) != 0) {
    for (const auto& effect : particles) {
      if (engine::ParticleSystem* particleSystem = effect.Get()) particleSystem->Play();
    }
    if (auto* haptics = HapticManager::Instance()) haptics->Vibrate(HapticTypes::Success);
  }
  manager->WinLevel();
}
