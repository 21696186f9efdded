#pragma once
// The first collider a ray or line cast met.

#include <glm/glm.hpp>

#include "platform/scene/Ref.h"

namespace engine {

class Collider;
class Rigidbody;

struct RaycastHit {
  Ref<Collider> collider;
  Ref<Rigidbody> rigidbody;  // the body the collider is part of; none for a static collider
  glm::vec3 point{0.0f};     // in world space
  glm::vec3 normal{0.0f};    // of the surface hit, in world space
  float distance = 0.0f;     // from the start of the cast
};

}  // namespace engine
