#pragma once
// Turns collider pieces into Bullet shapes. Internal to the physics sources.

#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/physics/ColliderShape.h"
#include "platform/scene/Ref.h"

namespace engine::physics_detail {

// The shape of one Bullet object, built from the pieces of one or more colliders.
class ShapeBuilder {
 public:
  // Adds the pieces of one collider (already scaled) placed in the object's frame.
  void Add(EntityId collider, const std::vector<ColliderShape>& pieces, const btTransform& place);
  bool Empty() const { return pieces_.empty(); }

  struct Built {
    std::vector<std::unique_ptr<btCollisionShape>> owned;  // the root shape is among them
    btCollisionShape* root = nullptr;
    std::vector<EntityId> childCollider;  // compound child index -> collider
    float innerRadius = 0;                // of the thinnest piece: what continuous collision sweeps
  };
  // A single piece at the object's origin becomes that shape; anything else a compound.
  Built Build() const;

 private:
  struct Piece {
    EntityId collider;
    ColliderShape shape;
    btTransform place;
  };
  std::vector<Piece> pieces_;
};

}  // namespace engine::physics_detail
