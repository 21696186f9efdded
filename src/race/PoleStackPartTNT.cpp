/*
 * A contact from a ball new to the stack leads to Explode, which asks the physics world for the
 * colliders within the radius, traces each back to its stack part and destroys the parts that
 * qualify. The ball list is the one the ordinary parts use, so a ball that sets off the explosive
 * cannot knock out another part of this stack.
 */
#include "race/PoleStackPartTNT.h"

#include <algorithm>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "gameplay/Ball.h"
#include "gameplay/BallContactVibration.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Scene.h"
#include "race/PoleStack.h"
#include "race/PoleStackBall.h"
#include "race/PoleStackPart.h"

namespace {

// The collider may sit on a child of the part, so the object of its rigid body is tried second.
PoleStackPart* PartOf(const engine::Collider& collider) {
  if (auto* part = collider.Object().GetComponent<PoleStackPart>()) return part;
  const engine::Rigidbody* body = collider.AttachedRigidbody();
  return body ? body->Object().GetComponent<PoleStackPart>() : nullptr;
}

}  // namespace

PoleStack* PoleStackPartTNT::GetPoleStack() const {
  return poleStack.Get();
}

void PoleStackPartTNT::OnCreate() {
  poleStack = Object().GetComponentInParent<PoleStack>();
  if (!GetComponent<BallContactVibration>()) Object().AddComponent<BallContactVibration>();
}

void PoleStackPartTNT::OnContactBegin(const engine::Contact& contact) {
  Ball* ball = PoleStackBall::Of(contact);
  if (!ball || exploded) return;
  PoleStack* stack = poleStack.Get();
  if (stack && stack->HasCollisionBall(*ball)) return;
  if (stack) stack->AddCollisionBall(*ball);
  Explode();
}

void PoleStackPartTNT::Explode() {
  // Set first, so that a further contact before the object is gone does not explode it again.
  exploded = true;
  engine::Scene& scene = GetScene();
  const glm::vec3 center = GetTransform().Position();
  std::vector<PoleStackPart*> destroyed;
  for (engine::Collider* collider : engine::PhysicsWorld::Of(scene).OverlapSphere(center, radius)) {
    PoleStackPart* part = PartOf(*collider);
    if (!part || !part->IsDestructible() || part->PendingDestroy()) continue;
    // A part with several colliders turns up once for each; it must get one effect only.
    if (std::find(destroyed.begin(), destroyed.end(), part) != destroyed.end()) continue;
    destroyed.push_back(part);
    if (explosionEffect) {
      // The effect hangs under the explosive's parent, because the explosive and the part are both
      // about to be destroyed. The quaternion means no rotation.
      engine::SceneObject& effect =
          scene.Instantiate(explosionEffect, Object().Parent(), part->GetTransform().Position(),
                            glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
      scene.Destroy(effect, kEffectSeconds);
    }
    scene.Destroy(part->Object());
  }
  scene.Destroy(Object());
}
