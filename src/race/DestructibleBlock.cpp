/*
 * Counts the different balls that strike the block and swaps its looks accordingly. Creation shows
 * the solid part; the first ball switches to the cracked one, and the next new ball leads to
 * Break, which releases the effect and destroys the block.
 */
#include "race/DestructibleBlock.h"

#include <algorithm>

#include "gameplay/Ball.h"
#include "platform/physics/Contact.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Scene.h"

namespace {

void Show(const engine::Ref<engine::SceneObject>& part, bool shown) {
  if (engine::SceneObject* object = part.Get()) object->SetActive(shown);
}

}  // namespace

void DestructibleBlock::OnCreate() {
  Show(solidBlock, true);
  Show(crackedBlock, false);
}

void DestructibleBlock::OnContactBegin(const engine::Contact& contact) {
  // The block can still be struck between Break and its actual removal; without this test another
  // ball would break it twice.
  if (!contact.otherObject || PendingDestroy()) return;
  Ball* ball = contact.otherObject->GetComponentInParent<Ball>();
  if (!ball) return;
  const bool known =
      std::any_of(collisionBalls.begin(), collisionBalls.end(),
                  [ball](const engine::Ref<Ball>& seen) { return seen.Get() == ball; });
  if (known) return;
  collisionBalls.emplace_back(ball);
  if (isFirstHit) {
    Show(solidBlock, false);
    Show(crackedBlock, true);
    isFirstHit = false;
    return;
  }
  Break();
}

void DestructibleBlock::Break() {
  Show(crackedBlock, false);
  if (engine::ParticleSystem* effect = destructionEffect.Get()) {
    // Outlives the block.
    engine::SceneObject& burst = effect->Object();
    burst.SetParent(Object().Parent(), true);
    effect->Play();
    GetScene().Destroy(burst, kEffectSeconds);
  }
  GetScene().Destroy(Object());
}
