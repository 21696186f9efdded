#pragma once
// Small vector helpers for aiming and alignment checks.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

class MathUtil {
 public:
  MathUtil() = delete;

  // The cosine of the angle between a and b, in [-1, 1]; 0 when either is the zero vector (or
  // not finite), as there is no direction to compare.
  static float GetProjectionValue(const glm::vec2& a, const glm::vec2& b);
  static float GetProjectionValue(const glm::vec3& a, const glm::vec3& b);

  // The horizontal unit vector (sin t, 0, cos t) for t = angleInDegrees + localRotationAngle:
  // 0 is +z (forward), 90 is +x. A NaN or infinite angle gives +z, with a log line.
  static glm::vec3 GetDirectionFromAngle(float angleInDegrees, float localRotationAngle);
};
