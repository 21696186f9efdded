/*
 * A contact has to come from a ball, find this part unhit and bring a ball new to the stack. Only
 * then are both marked, and the part is knocked out if it may be.
 */
#include "race/PoleStackPart.h"

#include "gameplay/Ball.h"
#include "gameplay/BallContactVibration.h"
#include "platform/physics/Contact.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Scene.h"
#include "platform/tween/Tween.h"
#include "race/PoleStack.h"
#include "race/PoleStackBall.h"

PoleStack* PoleStackPart::GetPoleStack() const {
  return poleStack.Get();
}

void PoleStackPart::OnCreate() {
  rigidbody = GetComponent<engine::Rigidbody>();
  poleStack = Object().GetComponentInParent<PoleStack>();
  if (!GetComponent<BallContactVibration>()) Object().AddComponent<BallContactVibration>();
}

void PoleStackPart::OnContactBegin(const engine::Contact& contact) {
  Ball* ball = PoleStackBall::Of(contact);
  if (!ball || wasHit) return;
  PoleStack* stack = poleStack.Get();
  // Returns before the part is marked, so another ball can still knock it out.
  if (stack && stack->HasCollisionBall(*ball)) return;
  if (stack) stack->AddCollisionBall(*ball);
  wasHit = true;
  if (isDestructible) KnockOut();
}

void PoleStackPart::KnockOut() {
  if (engine::Rigidbody* body = rigidbody.Get()) {
    // Constraints left on would hold the part against the push.
    body->SetConstraints(engine::RigidbodyConstraints::None);
    body->AddForce(glm::vec3(0.0f, 0.0f, force), engine::ForceMode::Impulse);
  }
  engine::Tween::Scale(GetTransform(), 0.0f, kShrinkSeconds).SetDelay(kShrinkDelay);
  // The shrinking ends after 1 + 1 = 2 seconds, half a second before the object goes.
  GetScene().Destroy(Object(), kDestroyDelay);
}
