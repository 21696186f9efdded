/*
 * Derives a camera's eye and axes by inverting its view matrix, and tests boxes against the six
 * planes of a clip volume.
 */
#include "platform/render/gl/GlCameraView.h"

#include "platform/render/Camera.h"

namespace engine::gl {

CameraView ViewOf(const Camera& camera, float aspect) {
  const glm::mat4 view = camera.ViewMatrix();
  const glm::mat4 camToWorld = glm::inverse(view);
  const glm::mat3 camRotation(camToWorld);
  CameraView v;
  v.viewProjection = camera.ProjectionMatrix(aspect) * view;
  v.eye = glm::vec3(camToWorld[3]);
  v.right = camRotation * glm::vec3(1, 0, 0);
  v.up = camRotation * glm::vec3(0, 1, 0);
  v.forward = camRotation * glm::vec3(0, 0, 1);
  return v;
}

bool InClip(const glm::mat4& viewProjection, const Bounds& b) {
  if (b.IsEmpty()) return false;
  const glm::mat4& m = viewProjection;
  // glm stores columns, so each row is gathered across them; the w row plus or minus another gives
  // a plane whose inside is positive.
  const glm::vec4 r0(m[0][0], m[1][0], m[2][0], m[3][0]);
  const glm::vec4 r1(m[0][1], m[1][1], m[2][1], m[3][1]);
  const glm::vec4 r2(m[0][2], m[1][2], m[2][2], m[3][2]);
  const glm::vec4 r3(m[0][3], m[1][3], m[2][3], m[3][3]);
  for (const glm::vec4& p : {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2}) {
    const glm::vec3 far(p.x >= 0 ? b.max.x : b.min.x, p.y >= 0 ? b.max.y : b.min.y,
                        p.z >= 0 ? b.max.z : b.min.z);
    // Even the corner furthest inside lies outside this plane. With an identity matrix the first
    // plane is x + 1, and a box from x = -3 to -2 gives -1.
    if (glm::dot(glm::vec3(p), far) + p.w < 0) return false;
  }
  return true;
}

}  // namespace engine::gl
