/*
 * Keeps a collider's surface properties and passes changes on to the physics world. OnEnable finds
 * the scene's world and registers there; before the first OnEnable world_ is null, so the setters
 * just store their values. The shape itself comes from the derived class through AppendShapes.
 */
#include "platform/physics/Collider.h"

#include <cmath>

#include "platform/log/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/internal/WorldImpl.h"
#include "platform/scene/SceneObject.h"

namespace engine {

void Collider::SetIsTrigger(bool trigger) {
  if (trigger_ == trigger) return;
  trigger_ = trigger;
  if (world_) world_->impl_->ColliderTriggerChanged(*this);
}

void Collider::SetFriction(float friction) {
  // Friction has no upper limit, unlike bounciness, which must lie in 0..1.
  if (!std::isfinite(friction) || friction < 0) {
    LogWarning("friction {} of '{}' refused; keeping {}", friction, Name(), friction_);
    return;
  }
  friction_ = friction;
  if (world_) world_->impl_->ColliderMaterialChanged(*this);
}

void Collider::SetBounciness(float bounciness) {
  if (!std::isfinite(bounciness) || bounciness < 0 || bounciness > 1) {
    LogWarning("bounciness {} of '{}' is outside 0..1; keeping {}", bounciness, Name(),
               bounciness_);
    return;
  }
  bounciness_ = bounciness;
  if (world_) world_->impl_->ColliderMaterialChanged(*this);
}

Bounds Collider::WorldBounds() const {
  const Transform& t = GetTransform();
  const glm::vec3 position = t.Position();
  const glm::quat rotation = t.Rotation();
  const glm::vec3 scale = t.LossyScale();
  std::vector<ColliderShape> pieces;
  AppendShapes(pieces);
  // A collider without pieces still has a place: a box of no size at the object's position.
  if (pieces.empty()) return Bounds::FromCenterSize(position, glm::vec3(0.0f));
  // The first piece starts the box, since starting from an empty one at the origin would stretch
  // it there. Scale goes in before rotation and position.
  Bounds bounds = pieces.front().Scaled(scale).WorldBounds(position, rotation);
  for (std::size_t i = 1; i < pieces.size(); ++i)
    bounds.Encapsulate(pieces[i].Scaled(scale).WorldBounds(position, rotation));
  return bounds;
}

Rigidbody* Collider::AttachedRigidbody() const {
  for (const SceneObject* o = &Object(); o; o = o->Parent()) {
    for (Rigidbody* body : o->GetComponents<Rigidbody>()) {
      // A disabled body does not end the search; the walk goes on to the parents.
      if (body->IsActiveAndEnabled()) return body;
    }
  }
  return nullptr;
}

void Collider::OnEnable() {
  world_ = &PhysicsWorld::Of(GetScene());
  world_->impl_->AddCollider(*this);
}

void Collider::OnDisable() {
  if (world_) world_->impl_->RemoveCollider(*this);
}

void Collider::ShapeChanged() {
  if (world_) world_->impl_->ColliderShapeChanged(*this);
}

}  // namespace engine
