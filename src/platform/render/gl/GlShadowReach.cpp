#include "platform/render/gl/GlShadowReach.h"

#include <array>

namespace engine::gl {

bool ShadowReaches(const glm::mat4& viewProjection, const Bounds& caster, const glm::vec3& sweep,
                   float margin) {
  if (caster.IsEmpty()) return false;
  const glm::vec3 lo = caster.min - glm::vec3(margin);
  const glm::vec3 hi = caster.max + glm::vec3(margin);
  std::array<glm::vec3, 16> points;
  for (std::size_t i = 0; i < 8; ++i) {
    points[i] = glm::vec3((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z);
    points[i + 8] = points[i] + sweep;
  }
  // The swept box is the hull of these points: it misses the view when all of them lie outside
  // one of its planes.
  const glm::mat4& m = viewProjection;
  const glm::vec4 r0(m[0][0], m[1][0], m[2][0], m[3][0]);
  const glm::vec4 r1(m[0][1], m[1][1], m[2][1], m[3][1]);
  const glm::vec4 r2(m[0][2], m[1][2], m[2][2], m[3][2]);
  const glm::vec4 r3(m[0][3], m[1][3], m[2][3], m[3][3]);
  for (const glm::vec4& plane : {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2}) {
    bool anyInside = false;
    for (const glm::vec3& p : points) {
      if (glm::dot(glm::vec3(plane), p) + plane.w >= 0) {
        anyInside = true;
        break;
      }
    }
    if (!anyInside) return false;
  }
  return true;
}

}  // namespace engine::gl
