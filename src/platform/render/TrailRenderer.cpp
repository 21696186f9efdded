/*
 * Records where an object has been as points stamped with game time. OnLateUpdate drops the aged
 * points from the front and, while emitting, appends the object's position once it has moved far
 * enough. DrawPoints adds the live position to those, and WorldBounds encloses the result.
 */
#include "platform/render/TrailRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

namespace engine {

void TrailRenderer::SetTime(float seconds) {
  // At time 0 a point is already expired at the next update.
  time_ = std::isfinite(seconds) ? std::max(seconds, 0.0f) : 0.0f;
}

void TrailRenderer::SetMinVertexDistance(float distance) {
  minVertexDistance_ = std::isfinite(distance) ? std::max(distance, 0.0f) : 0.0f;
}

void TrailRenderer::SetWidth(float start, float end) {
  startWidth_ = std::isfinite(start) ? std::max(start, 0.0f) : 0.0f;
  endWidth_ = std::isfinite(end) ? std::max(end, 0.0f) : 0.0f;
}

void TrailRenderer::OnLateUpdate() {
  const double now = GetScene().GetClock().GameTime();
  // Points are appended in time order, so the first one young enough ends the expired run.
  const auto expired = std::find_if(points_.begin(), points_.end(),
                                    [&](const Point& p) { return now - p.time < time_; });
  points_.erase(points_.begin(), expired);
  if (!emitting_) return;
  const glm::vec3 here = GetTransform().Position();
  if (points_.empty() || glm::distance(points_.back().position, here) >= minVertexDistance_) {
    points_.push_back({here, now});
  }
}

std::vector<glm::vec3> TrailRenderer::DrawPoints() const {
  std::vector<glm::vec3> out;
  out.reserve(points_.size() + 1);
  for (const auto& p : points_)
    out.push_back(p.position);
  if (emitting_) {
    const glm::vec3 here = GetTransform().Position();
    // An object still standing on its last point would add a segment of no length.
    if (out.empty() || glm::distance(out.back(), here) > 1e-5f) out.push_back(here);
  }
  return out;
}

Bounds TrailRenderer::WorldBounds() const {
  const auto points = DrawPoints();
  // A single point makes no ribbon.
  if (points.size() < 2) return Bounds::Empty();
  Bounds b = Bounds::Empty();
  for (const auto& p : points)
    b.Encapsulate(p);
  b.Expand(std::max(startWidth_, endWidth_));
  return b;
}

}  // namespace engine
