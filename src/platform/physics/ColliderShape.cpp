/*
 * Builds primitive pieces and works out their size under an object's scale and their box in the
 * world. The order matters: Scaled comes first, in the object's frame, and WorldBounds then turns
 * and places the result without looking at scale.
 */
#include "platform/physics/ColliderShape.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// How much the scale stretches a unit direction given in the object's frame.
float Stretch(const glm::vec3& scale, const glm::vec3& direction) {
  // With scale (2, 1, 1) the x axis gives 2, and a direction halfway between x and y gives about
  // 1.58.
  return glm::length(glm::abs(scale) * direction);
}

}  // namespace

ColliderShape ColliderShape::Box(const glm::vec3& center, const glm::vec3& size,
                                 const glm::quat& rotation) {
  ColliderShape s;
  s.kind = Kind::Box;
  s.center = center;
  s.size = size;
  s.rotation = rotation;
  return s;
}

ColliderShape ColliderShape::Sphere(const glm::vec3& center, float radius) {
  ColliderShape s;
  s.kind = Kind::Sphere;
  s.center = center;
  s.radius = radius;
  return s;
}

ColliderShape ColliderShape::Capsule(const glm::vec3& center, float radius, float height,
                                     const glm::quat& rotation) {
  ColliderShape s;
  s.kind = Kind::Capsule;
  s.center = center;
  s.radius = radius;
  s.height = height;
  s.rotation = rotation;
  return s;
}

ColliderShape ColliderShape::Scaled(const glm::vec3& scale) const {
  ColliderShape out = *this;
  // The centre takes the signed scale, so a mirrored object mirrors the piece's place, while the
  // sizes below use absolute values.
  out.center = center * scale;
  const glm::mat3 axes = glm::mat3_cast(rotation);
  switch (kind) {
    case Kind::Box:
      for (int i = 0; i < 3; ++i)
        out.size[i] = std::max(kMinSize, std::abs(size[i]) * Stretch(scale, axes[i]));
      break;
    case Kind::Sphere: {
      const glm::vec3 a = glm::abs(scale);
      // A sphere must stay round, so the largest axis decides: radius 0.5 under scale (1, 3, 2)
      // becomes 1.5.
      out.radius = std::max(kMinSize, radius * std::max({a.x, a.y, a.z}));
      break;
    }
    case Kind::Capsule: {
      const float across = std::max(Stretch(scale, axes[0]), Stretch(scale, axes[2]));
      out.radius = std::max(kMinSize, radius * across);
      // The height includes both caps and so cannot be less than two radii. Radius 0.5 and height
      // 2 under scale (3, 1, 1) give radius 1.5 and height 3, which is a sphere.
      out.height = std::max(2.0f * out.radius, height * Stretch(scale, axes[1]));
      break;
    }
  }
  return out;
}

Bounds ColliderShape::WorldBounds(const glm::vec3& position,
                                  const glm::quat& objectRotation) const {
  const glm::quat q = objectRotation * rotation;
  // The piece's own rotation turns it about its centre, so only the object's rotation moves the
  // centre.
  const glm::vec3 c = position + objectRotation * center;
  switch (kind) {
    case Kind::Box: {
      const glm::mat3 m = glm::mat3_cast(q);
      const glm::vec3 half = size * 0.5f;
      glm::vec3 ext(0.0f);
      for (int i = 0; i < 3; ++i)
        ext += glm::abs(m[i]) * half[i];
      return Bounds::FromCenterSize(c, ext * 2.0f);
    }
    case Kind::Sphere:
      return Bounds::FromCenterSize(c, glm::vec3(radius * 2.0f));
    case Kind::Capsule: {
      const glm::vec3 along = q * glm::vec3(0.0f, 1.0f, 0.0f);
      // Half the distance between the cap centres; the radius is added back in each direction
      // below.
      const float halfSegment = std::max(0.0f, height * 0.5f - radius);
      return Bounds::FromCenterSize(c, (glm::abs(along) * halfSegment + glm::vec3(radius)) * 2.0f);
    }
  }
  return Bounds::FromCenterSize(c, glm::vec3(0.0f));
}

}  // namespace engine
