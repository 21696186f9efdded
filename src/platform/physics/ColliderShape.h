#pragma once
// One primitive piece of a collider, in its object's local space (before the object's scale).

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/render/Bounds.h"

namespace engine {

struct ColliderShape {
  enum class Kind { Box, Sphere, Capsule };

  Kind kind = Kind::Box;
  glm::vec3 center{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 size{1.0f};  // box: full size on each of its axes
  float radius = 0.5f;   // sphere and capsule
  float height = 2.0f;   // capsule: end to end along its own y axis, both caps included

  static ColliderShape Box(const glm::vec3& center, const glm::vec3& size,
                           const glm::quat& rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  static ColliderShape Sphere(const glm::vec3& center, float radius);
  static ColliderShape Capsule(const glm::vec3& center, float radius, float height,
                               const glm::quat& rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f));

  // The piece under the object's world scale: exact for uniform scale and for axis-aligned
  // pieces; a rotated piece under non-uniform scale keeps its kind and takes the nearest size.
  ColliderShape Scaled(const glm::vec3& scale) const;
  // Extent of the (already scaled) piece once its object stands at this position and rotation.
  Bounds WorldBounds(const glm::vec3& position, const glm::quat& rotation) const;
  // Sizes too small to simulate are raised to this, with a log line from the setters.
  static constexpr float kMinSize = 0.0005f;
};

}  // namespace engine
