/*
 * Collects primitive pieces in local space and reports each change through ShapeChanged. The
 * single-piece methods go through AddShape, which checks and tidies the piece; AddRing checks its
 * own arguments and stores its capsules directly.
 */
#include "platform/physics/CompoundCollider.h"

#include <cmath>

#include <glm/gtc/constants.hpp>
#include <glm/gtx/quaternion.hpp>

#include "platform/log/Log.h"
#include "platform/physics/internal/Finite.h"

namespace engine {

namespace {

bool Valid(const ColliderShape& s) {
  // A rotation need not be of unit length, as AddShape normalises it, but one near zero has no
  // usable direction.
  if (!Finite(s.center) || !std::isfinite(s.rotation.w) || glm::length(s.rotation) < 0.5f)
    return false;
  switch (s.kind) {
    case ColliderShape::Kind::Box:
      return Finite(s.size) && s.size.x >= ColliderShape::kMinSize &&
             s.size.y >= ColliderShape::kMinSize && s.size.z >= ColliderShape::kMinSize;
    case ColliderShape::Kind::Sphere:
      return std::isfinite(s.radius) && s.radius >= ColliderShape::kMinSize;
    case ColliderShape::Kind::Capsule:
      // A height below two radii passes here because AddShape raises it.
      return std::isfinite(s.radius) && s.radius >= ColliderShape::kMinSize &&
             std::isfinite(s.height) && s.height >= 0;
  }
  return false;
}

}  // namespace

void CompoundCollider::AddShape(const ColliderShape& shape) {
  if (!Valid(shape)) {
    LogWarning("a malformed piece for the compound collider of '{}' was refused", Name());
    return;
  }
  ColliderShape s = shape;
  s.rotation = glm::normalize(s.rotation);
  // Radius 0.3 with height 0.4 is stored with height 0.6, a capsule whose caps meet.
  if (s.kind == ColliderShape::Kind::Capsule) s.height = std::max(s.height, 2.0f * s.radius);
  shapes_.push_back(s);
  ShapeChanged();
}

void CompoundCollider::AddBox(const glm::vec3& center, const glm::vec3& size,
                              const glm::quat& rotation) {
  AddShape(ColliderShape::Box(center, size, rotation));
}

void CompoundCollider::AddSphere(const glm::vec3& center, float radius) {
  AddShape(ColliderShape::Sphere(center, radius));
}

void CompoundCollider::AddCapsule(const glm::vec3& center, float radius, float height,
                                  const glm::quat& rotation) {
  AddShape(ColliderShape::Capsule(center, radius, height, rotation));
}

void CompoundCollider::AddRing(const glm::vec3& center, float ringRadius, float tubeRadius,
                               int segments) {
  // The negated comparisons also refuse NaN. The tube must be thinner than the ring's radius or
  // the hole would close.
  if (segments < 3 || !(ringRadius > tubeRadius) || !(tubeRadius >= ColliderShape::kMinSize)) {
    LogWarning("ring of {} segments, radius {}, tube {} for '{}' refused", segments, ringRadius,
               tubeRadius, Name());
    return;
  }
  const float step = glm::two_pi<float>() / static_cast<float>(segments);
  // Each capsule spans one chord; its caps reach past the chord's ends into its neighbours.
  const float chord = 2.0f * ringRadius * std::sin(step * 0.5f);
  // The middle of a chord lies nearer the centre than its ends. For 8 segments and radius 1 the
  // chord is about 0.765 and the inset about 0.924, with the ends on the circle of radius 1.
  const float inset = ringRadius * std::cos(step * 0.5f);
  for (int i = 0; i < segments; ++i) {
    // The half step aims at the middle of the chord, so neighbouring chords share their end
    // points.
    const float middle = step * (static_cast<float>(i) + 0.5f);
    const glm::vec3 out(std::cos(middle), 0.0f, std::sin(middle));
    // The tangent at the middle, at right angles to out. It lies in the xz plane, so the turn from
    // y is a plain quarter turn, never the ambiguous half turn.
    const glm::vec3 along(-std::sin(middle), 0.0f, std::cos(middle));
    // Turn the capsule's own y onto the chord.
    const glm::quat turn = glm::rotation(glm::vec3(0.0f, 1.0f, 0.0f), along);
    // The height counts both caps, so two tube radii are added to leave a straight part exactly
    // one chord long. Neighbouring caps are then centred on the same point and close the joint.
    shapes_.push_back(
        ColliderShape::Capsule(center + out * inset, tubeRadius, chord + 2.0f * tubeRadius, turn));
  }
  // Reported once for the whole ring, not for each capsule.
  ShapeChanged();
}

void CompoundCollider::ClearShapes() {
  shapes_.clear();
  ShapeChanged();
}

void CompoundCollider::AppendShapes(std::vector<ColliderShape>& out) const {
  // Adds to what out already holds; the caller's earlier pieces stay.
  out.insert(out.end(), shapes_.begin(), shapes_.end());
}

}  // namespace engine
