/*
 * Keeps a line's points, widths and colours and works out its world-space points and bounds.
 * WorldBounds builds on WorldPositions, so both follow the choice between world and object space.
 */
#include "platform/render/LineRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/log/Log.h"
#include "platform/scene/Transform.h"

namespace engine {

void LineRenderer::SetPosition(std::size_t index, const glm::vec3& position) {
  if (index >= positions_.size()) {
    LogWarning("line '{}': point {} past its {} points, ignored", Name(), index, positions_.size());
    return;
  }
  positions_[index] = position;
}

// Returns a copy in either case. In object space it is computed from the current transform on each
// call.
std::vector<glm::vec3> LineRenderer::WorldPositions() const {
  if (useWorldSpace_) return positions_;
  const glm::mat4 m = GetTransform().LocalToWorld();
  std::vector<glm::vec3> world;
  world.reserve(positions_.size());
  // The w of 1 makes the matrix's translation apply to the point.
  for (const auto& p : positions_)
    world.emplace_back(m * glm::vec4(p, 1.0f));
  return world;
}

void LineRenderer::SetWidth(float start, float end) {
  // Non-finite widths become 0 before max is relied on, as max(NaN, 0) would return the NaN.
  startWidth_ = std::isfinite(start) ? std::max(start, 0.0f) : 0.0f;
  endWidth_ = std::isfinite(end) ? std::max(end, 0.0f) : 0.0f;
}

void LineRenderer::SetColors(const Color& start, const Color& end) {
  startColor_ = start;
  endColor_ = end;
}

// Fewer than two points make no segment, hence empty bounds. The box is grown by the larger end
// width because the ribbon can turn any way; a loop's closing segment joins two points already
// inside.
Bounds LineRenderer::WorldBounds() const {
  if (positions_.size() < 2) return Bounds::Empty();
  Bounds b = Bounds::Empty();
  for (const auto& p : WorldPositions())
    b.Encapsulate(p);
  b.Expand(std::max(startWidth_, endWidth_));
  return b;
}

}  // namespace engine
