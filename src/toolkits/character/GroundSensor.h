#pragma once
// Looks below a standing capsule's feet: a ray down from its centre that passes through the
// capsule's own colliders. The feet touch the ground when the hit lies no further than the
// capsule's round bottom would rest on a surface of that slope, plus a skin.

#include <cstdint>
#include <span>

#include <glm/glm.hpp>

#include "platform/physics/PhysicsWorld.h"
#include "toolkits/character/CharacterMotionState.h"

namespace engine {
class Collider;
}

namespace toolkits {

struct GroundProbe {
  glm::vec3 center{0.0f};  // the capsule's centre, in world space
  float radius = 0.4f;
  float height = 1.8f;  // end to end
  float skin = 0.08f;
  // How steep a surface may be and still be looked for; below it the ray reaches no further.
  float steepestDegrees = 75.0f;
  std::uint32_t layerMask = engine::PhysicsWorld::kAllLayers;
};

class GroundSensor {
 public:
  // The colliders the ray passes through (the character's own).
  static GroundContact Sense(engine::PhysicsWorld& world, const GroundProbe& probe,
                             std::span<engine::Collider* const> own);
  // How far below the centre the capsule's bottom rests on a surface of this slope.
  static float RestingDistance(const GroundProbe& probe, float slopeDegrees);
};

}  // namespace toolkits
