/*
 * Places a sprite's quad in the world: the corners come from its size and the object's transform,
 * and the bounds from the corners.
 */
#include "platform/render/SpriteRenderer.h"

#include "platform/scene/Transform.h"

namespace engine {

std::array<glm::vec3, 4> SpriteRenderer::WorldCorners() const {
  const float hx = sprite_.WorldWidth() * 0.5f, hy = sprite_.WorldHeight() * 0.5f;
  const glm::mat4 m = GetTransform().LocalToWorld();
  // w is 1 so that the object's translation applies too.
  const auto at = [&](float x, float y) { return glm::vec3(m * glm::vec4(x, y, 0, 1)); };
  return {at(-hx, -hy), at(hx, -hy), at(hx, hy), at(-hx, hy)};
}

Bounds SpriteRenderer::WorldBounds() const {
  Bounds b = Bounds::Empty();
  for (const auto& c : WorldCorners())
    b.Encapsulate(c);
  return b;
}

}  // namespace engine
