/*
 * Keeps the cloth's sphere colliders in step with the balls inside the trigger volume. Enter and
 * exit edit the slot list, and GiveToCloth then hands over the whole list; colliders that are not
 * a ball's sphere change nothing.
 */
#include "race/TriggerInteractionCloth.h"

#include "gameplay/Ball.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/SceneObject.h"

namespace {

engine::SphereCollider* BallSphere(engine::Collider& other) {
  if (!other.Object().GetComponentInParent<Ball>()) return nullptr;
  return dynamic_cast<engine::SphereCollider*>(&other);
}

}  // namespace

void TriggerInteractionCloth::OnCreate() {
  cloth = GetComponent<engine::Cloth>();
  for (auto& slot : clothColliders)
    slot = {};
  GiveToCloth();
}

void TriggerInteractionCloth::OnStart() {
  if (engine::Cloth* net = cloth.Get()) net->ClearTransformMotion();
}

void TriggerInteractionCloth::OnTriggerEnter(engine::Collider& other) {
  engine::SphereCollider* sphere = BallSphere(other);
  if (!sphere || clothColliders.empty()) return;
  // Copies from the back so that no entry is overwritten before it has moved on: with slots A, B,
  // a new sphere C gives C, A, and B drops out.
  for (std::size_t i = clothColliders.size() - 1; i > 0; --i)
    clothColliders[i].first = clothColliders[i - 1].first;
  clothColliders[0].first = sphere;
  GiveToCloth();
}

void TriggerInteractionCloth::OnTriggerExit(engine::Collider& other) {
  engine::SphereCollider* sphere = BallSphere(other);
  if (!sphere) return;
  for (auto& slot : clothColliders) {
    if (slot.first.Get() == sphere) slot = {};
  }
  GiveToCloth();
}

void TriggerInteractionCloth::GiveToCloth() {
  if (engine::Cloth* net = cloth.Get()) net->SetSphereColliders(clothColliders);
}
