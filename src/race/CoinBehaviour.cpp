#include "race/CoinBehaviour.h"

#include "feedback/EffectsManager.h"
#include "feedback/HapticManager.h"
#include "gameplay/ScoreManager.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Time.h"
#include "ui/CoinsManager.h"

void CoinBehaviour::OnUpdate() {
  GetTransform().Rotate({0.0f, engine::Time::DeltaTime() * kDegreesPerSecond, 0.0f});
}

void CoinBehaviour::OnTriggerEnter(engine::Collider& other) {
  // Two pickups in one step must not pay twice: the coin goes only at the end of the frame.
  if (collected) return;
  // A collider takes the layer of the body it is part of.
  const engine::Rigidbody* body = other.AttachedRigidbody();
  const int layer = (body ? body->Object() : other.Object()).Layer();
  if (layer < 0 || layer >= 32 || !(PickupLayerMask & (1u << static_cast<unsigned>(layer)))) return;
  collected = true;
  if (engine::ParticleSystem* particles = Particles.Get()) {
    engine::SceneObject& sparkle = particles->Object();
    sparkle.SetParent(nullptr, true);
    particles->Play();
    GetScene().Destroy(sparkle, kParticleSeconds);
  }
  if (CoinsManager* coins = CoinsManager::Instance()) coins->SetCoins(coins->Coins() + 1);
  if (ScoreManager* score = ScoreManager::Instance()) score->SetScore(score->Score() + 1);
  HapticManager::VibrateIfPresent(HapticTypes::MediumImpact);
  if (EffectsManager* effects = EffectsManager::Instance())
    effects->ShowText(kPickupText, GetTransform().Position());
  GetScene().Destroy(Object());
}
