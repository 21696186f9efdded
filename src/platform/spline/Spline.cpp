/*
 * Turns control points into a curve that can be read by distance. SetPoints samples the curve into
 * table_, the running length at each sample; Locate searches that table to turn a fraction into a
 * span and parameter, and Evaluate computes the point there. An empty table marks "no path", and
 * the readers check for it before calling Locate. World-space results apply the transform on each
 * call, so moving the object needs no rebuild.
 */
#include "platform/spline/Spline.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace engine {
namespace {

// Centripetal knot spacing: the square root of the chord length.
float Knot(const glm::vec3& a, const glm::vec3& b) {
  // The floor keeps the knots apart when two points coincide, as Evaluate divides by their
  // differences.
  return std::max(std::sqrt(glm::length(b - a)), 1e-4f);
}

}  // namespace

void Spline::SetPoints(std::vector<glm::vec3> points) {
  points_ = std::move(points);
  table_.clear();
  if (points_.size() < 2) return;
  const std::size_t spans = points_.size() - 1;
  // Three points make two spans and 49 entries: the leading 0 and 24 for each span.
  table_.reserve(spans * kSamplesPerSpan + 1);
  table_.push_back(0.0f);
  glm::vec3 last = points_.front();
  for (std::size_t span = 0; span < spans; ++span) {
    for (int i = 1; i <= kSamplesPerSpan; ++i) {
      const glm::vec3 p = Evaluate(span, static_cast<float>(i) / kSamplesPerSpan);
      table_.push_back(table_.back() + glm::length(p - last));
      last = p;
    }
  }
  // Points on top of each other: no path, not a path of rounding errors.
  if (table_.back() < kMinLength) table_.clear();
}

glm::vec3 Spline::Evaluate(std::size_t span, float t) const {
  // The ends are mirrored so the curve starts and ends on its first and last points.
  const glm::vec3& p1 = points_[span];
  const glm::vec3& p2 = points_[span + 1];
  const glm::vec3 p0 = span > 0 ? points_[span - 1] : p1 + (p1 - p2);
  const glm::vec3 p3 = span + 2 < points_.size() ? points_[span + 2] : p2 + (p2 - p1);
  const float t0 = 0.0f;
  const float t1 = t0 + Knot(p0, p1);
  const float t2 = t1 + Knot(p1, p2);
  const float t3 = t2 + Knot(p2, p3);
  // Maps t onto the middle knot interval. At t = 0 the blends below reduce to p1 and at t = 1 to
  // p2, so neighbouring spans meet at their shared point.
  const float u = t1 + (t2 - t1) * t;
  const glm::vec3 a1 = ((t1 - u) * p0 + (u - t0) * p1) / (t1 - t0);
  const glm::vec3 a2 = ((t2 - u) * p1 + (u - t1) * p2) / (t2 - t1);
  const glm::vec3 a3 = ((t3 - u) * p2 + (u - t2) * p3) / (t3 - t2);
  const glm::vec3 b1 = ((t2 - u) * a1 + (u - t0) * a2) / (t2 - t0);
  const glm::vec3 b2 = ((t3 - u) * a2 + (u - t1) * a3) / (t3 - t1);
  return ((t2 - u) * b1 + (u - t1) * b2) / (t2 - t1);
}

void Spline::Locate(float fraction, std::size_t& span, float& t) const {
  const float target = std::clamp(fraction, 0.0f, 1.0f) * table_.back();
  // Starts at the second entry so that sample - 1 is always valid, even for fraction 0.
  const auto it = std::lower_bound(table_.begin() + 1, table_.end(), target);
  const auto sample = static_cast<std::size_t>(std::min<std::ptrdiff_t>(
      it - table_.begin(), static_cast<std::ptrdiff_t>(table_.size()) - 1));
  const float before = table_[sample - 1];
  const float step = table_[sample] - before;
  const float within = step > 0.0f ? (target - before) / step : 0.0f;
  // Sample 30, reached halfway, gives 29 / 24 = span 1, remainder 5, and t = 5.5 / 24, about
  // 0.229.
  span = (sample - 1) / kSamplesPerSpan;
  const auto first = static_cast<float>((sample - 1) % kSamplesPerSpan);
  t = (first + std::clamp(within, 0.0f, 1.0f)) / kSamplesPerSpan;
}

glm::vec3 Spline::LocalPosition(float fraction) const {
  if (points_.empty()) return glm::vec3(0.0f);
  if (table_.empty() || table_.back() <= 0.0f) return points_.front();
  std::size_t span = 0;
  float t = 0.0f;
  Locate(fraction, span, t);
  return Evaluate(span, t);
}

glm::vec3 Spline::LocalTangent(float fraction) const {
  if (table_.empty() || table_.back() <= 0.0f) return {0.0f, 0.0f, 1.0f};
  // A short chord around the place, kept inside the path at its ends.
  const float h = 1e-3f;
  // At fraction 1 the chord runs from 0.998 to 1, at 0 from 0 to 0.002.
  const float a = std::clamp(fraction - h, 0.0f, 1.0f - 2.0f * h);
  const glm::vec3 d = LocalPosition(a + 2.0f * h) - LocalPosition(a);
  const float length = glm::length(d);
  return length > 1e-7f ? d / length : glm::vec3(0.0f, 0.0f, 1.0f);
}

glm::vec3 Spline::Position(float fraction) const {
  return GetTransform().TransformPoint(LocalPosition(fraction));
}

glm::vec3 Spline::Tangent(float fraction) const {
  // The zero w leaves out the object's translation; its scale can change the length, hence the
  // second normalising.
  const glm::vec3 d =
      glm::vec3(GetTransform().LocalToWorld() * glm::vec4(LocalTangent(fraction), 0.0f));
  const float length = glm::length(d);
  return length > 1e-7f ? d / length : glm::vec3(0.0f, 0.0f, 1.0f);
}

}  // namespace engine
