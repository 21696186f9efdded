/*
 * Collects collider pieces in the frame of one Bullet object, then builds a single shape or a
 * compound from them. The result owns its shapes and maps child indices back to colliders, so a
 * contact on a compound can be traced to the collider it hit.
 */
#include "platform/physics/internal/ShapeBuilder.h"

#include <algorithm>
#include <limits>

#include "platform/physics/internal/BulletMath.h"

namespace engine::physics_detail {
namespace {

// Bullet keeps a margin inside boxes; thin boxes need a thinner one to keep their size.
constexpr float kDefaultMargin = 0.04f;

std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& s) {
  switch (s.kind) {
    case ColliderShape::Kind::Box: {
      // Bullet's box takes half extents.
      const glm::vec3 half = s.size * 0.5f;
      auto box = std::make_unique<btBoxShape>(ToBt(half));
      // A box of 1 x 0.1 x 1 has a smallest half extent of 0.05, so its margin is 0.0125; a unit
      // box keeps 0.04.
      box->setMargin(std::min(kDefaultMargin, 0.25f * std::min({half.x, half.y, half.z})));
      return box;
    }
    case ColliderShape::Kind::Sphere:
      return std::make_unique<btSphereShape>(s.radius);
    case ColliderShape::Kind::Capsule:
      // Bullet measures a capsule between the centres of its caps, while ours is the full height:
      // height 2 and radius 0.5 give 1. A height below the diameter gives 0, which is a sphere.
      return std::make_unique<btCapsuleShape>(s.radius, std::max(0.0f, s.height - 2.0f * s.radius));
  }
  return nullptr;
}

float InnerRadius(const ColliderShape& s) {
  switch (s.kind) {
    case ColliderShape::Kind::Box:
      return 0.5f * std::min({s.size.x, s.size.y, s.size.z});
    case ColliderShape::Kind::Sphere:
    case ColliderShape::Kind::Capsule:
      return s.radius;
  }
  return 0;
}

// Compares exactly: a tiny offset just means a compound, which holds the same shape in the right
// place.
bool IsIdentity(const btTransform& t) {
  return t.getOrigin() == btVector3(0, 0, 0) && t.getBasis() == btMatrix3x3::getIdentity();
}

}  // namespace

void ShapeBuilder::Add(EntityId collider, const std::vector<ColliderShape>& pieces,
                       const btTransform& place) {
  for (const ColliderShape& shape : pieces)
    pieces_.push_back({collider, shape, place * ToBt(shape.center, shape.rotation)});
}

ShapeBuilder::Built ShapeBuilder::Build() const {
  Built built;
  // The root stays null; the caller puts an empty shape in its place.
  if (pieces_.empty()) return built;
  float inner = std::numeric_limits<float>::max();
  for (const Piece& p : pieces_)
    inner = std::min(inner, InnerRadius(p.shape));
  built.innerRadius = inner;

  if (pieces_.size() == 1 && IsIdentity(pieces_.front().place)) {
    built.owned.push_back(MakeShape(pieces_.front().shape));
    built.root = built.owned.back().get();
    built.childCollider.push_back(pieces_.front().collider);
    return built;
  }
  auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(pieces_.size()));
  // Children and childCollider grow together, so the index Bullet reports for a child is the index
  // of its collider.
  for (const Piece& p : pieces_) {
    built.owned.push_back(MakeShape(p.shape));
    compound->addChildShape(p.place, built.owned.back().get());
    built.childCollider.push_back(p.collider);
  }
  built.root = compound.get();
  // The compound points to its children without owning them, so all of them go into owned, the
  // compound last.
  built.owned.push_back(std::move(compound));
  return built;
}

}  // namespace engine::physics_detail
