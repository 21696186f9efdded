#pragma once
// A smooth path through control points in its object's local space (a centripetal Catmull-Rom
// curve, which neither loops nor overshoots between close points). Places along it are fractions
// of its length from 0 (the first point) to 1 (the last), measured by arc length, so equal steps
// of the fraction are equal distances along the path.

#include <vector>

#include <glm/glm.hpp>

#include "platform/scene/Component.h"

namespace engine {

class Spline : public Component {
 public:
  // Arc-length samples per span between two control points.
  static constexpr int kSamplesPerSpan = 24;
  // Shorter paths are none.
  static constexpr float kMinLength = 1e-5f;

  const std::vector<glm::vec3>& Points() const { return points_; }
  // Fewer than two points make no path: every place is the single point, or the object's origin.
  void SetPoints(std::vector<glm::vec3> points);

  // In local space; the fraction is clamped to 0..1.
  glm::vec3 LocalPosition(float fraction) const;
  // Unit direction of travel in local space; +z where the path has no direction.
  glm::vec3 LocalTangent(float fraction) const;
  // The same in world space.
  glm::vec3 Position(float fraction) const;
  glm::vec3 Tangent(float fraction) const;
  float Length() const { return table_.empty() ? 0.0f : table_.back(); }

 private:
  // The curve by span index and local parameter 0..1.
  glm::vec3 Evaluate(std::size_t span, float t) const;
  // The span and parameter at a fraction of the length.
  void Locate(float fraction, std::size_t& span, float& t) const;

  std::vector<glm::vec3> points_;
  // Cumulative length at every sample, kSamplesPerSpan per span, starting at 0.
  std::vector<float> table_;
};

}  // namespace engine
