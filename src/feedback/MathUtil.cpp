/*
 * Compares directions by cosine and turns angles into directions on the ground plane. The work is
 * done in double and narrowed to float at the end, and input without a usable direction yields a
 * fixed fallback.
 */
#include "feedback/MathUtil.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>

#include "platform/log/Log.h"

namespace {

// In double, so that neither huge nor tiny float vectors overflow or vanish when squared.
template <class DVec>
float CosineBetween(const DVec& a, const DVec& b) {
  const double lengths = glm::length(a) * glm::length(b);
  // Written as a negated comparison so that a NaN length is caught too.
  if (!(lengths > 0.0) || !std::isfinite(lengths)) return 0.0f;
  const double cosine = glm::dot(a, b) / lengths;
  if (!std::isfinite(cosine)) return 0.0f;
  // Rounding can push the quotient just past 1, which would make std::acos return NaN. For (3, 4)
  // and (4, 3) the result is 24 / 25 = 0.96.
  return static_cast<float>(std::clamp(cosine, -1.0, 1.0));
}

}  // namespace

float MathUtil::GetProjectionValue(const glm::vec2& a, const glm::vec2& b) {
  return CosineBetween(glm::dvec2(a), glm::dvec2(b));
}

float MathUtil::GetProjectionValue(const glm::vec3& a, const glm::vec3& b) {
  return CosineBetween(glm::dvec3(a), glm::dvec3(b));
}

// The two angles are summed first: 350 + 100 = 450 reduces to 90 and gives +x. fmod keeps the
// sign, so -90 gives -x.
glm::vec3 MathUtil::GetDirectionFromAngle(float angleInDegrees, float localRotationAngle) {
  const double degrees = static_cast<double>(angleInDegrees) + localRotationAngle;
  if (!std::isfinite(degrees)) {
    engine::LogWarning("GetDirectionFromAngle: angle {} + {} is not a number; using forward",
                       angleInDegrees, localRotationAngle);
    return {0.0f, 0.0f, 1.0f};
  }
  // Reduced first, so large angles keep their precision.
  const double theta = std::fmod(degrees, 360.0) * (std::numbers::pi / 180.0);
  return {static_cast<float>(std::sin(theta)), 0.0f, static_cast<float>(std::cos(theta))};
}
