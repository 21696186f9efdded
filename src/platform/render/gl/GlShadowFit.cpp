/*
 * Encloses the shadowed slice of the camera's view in a sphere and builds an orthographic light
 * view around it. A sphere keeps its radius when the camera turns, and snapping then holds the
 * texel grid still against the world. WidenedShadowView reuses the fit's view matrix and texel
 * size, which is what lets one map be copied into the other.
 */
#include "platform/render/gl/GlShadowFit.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/Camera.h"

namespace engine::gl {
namespace {

// Moves the projection so that the world origin falls on a texel's edge.
glm::mat4 SnappedToTexels(glm::mat4 projection, const glm::mat4& view, int resolution) {
  // Clip coordinates times half the resolution give texels from the map's centre. An origin at
  // 10.3 is moved by -0.3 texel; w is 1, so adding to the translation column shifts the whole map
  // by that.
  const glm::vec4 origin = projection * view * glm::vec4(0, 0, 0, 1);
  const float half = static_cast<float>(resolution) * 0.5f;
  const glm::vec2 texel(origin.x * half, origin.y * half);
  const glm::vec2 offset = (glm::round(texel) - texel) / half;
  projection[3][0] += offset.x;
  projection[3][1] += offset.y;
  return projection;
}

}  // namespace

ShadowFit FitShadow(const Camera& camera, float aspect, float distance, const glm::vec3& lightDir,
                    int resolution) {
  const float nearPlane = camera.NearClipPlane();
  // The slice is at least 0.1 deep; std::clamp needs the far plane to be no nearer than that.
  const float farPlane = std::clamp(distance, nearPlane + 0.1f, camera.FarClipPlane());
  const float tanHalf = std::tan(glm::radians(camera.FieldOfView()) * 0.5f);
  const glm::mat4 toWorld = glm::inverse(camera.ViewMatrix());
  std::array<glm::vec3, 8> corners;
  for (int i = 0; i < 8; ++i) {
    // The bits of i choose the corner: 1 for right, 2 for top, 4 for far. View space looks along
    // +z.
    const float z = (i & 4) ? farPlane : nearPlane;
    const float x = ((i & 1) ? 1.0f : -1.0f) * tanHalf * aspect * z;
    const float y = ((i & 2) ? 1.0f : -1.0f) * tanHalf * z;
    corners[static_cast<std::size_t>(i)] = glm::vec3(toWorld * glm::vec4(x, y, z, 1.0f));
  }
  ShadowFit fit;
  for (const auto& c : corners)
    fit.centre += c / 8.0f;
  for (const auto& c : corners)
    fit.radius = std::max(fit.radius, glm::distance(c, fit.centre));
  fit.radius = std::ceil(fit.radius);  // a steady size keeps texels steady
  fit.lightDirection = lightDir;
  fit.resolution = resolution;
  // An up vector parallel to the light would leave lookAt without a sideways axis.
  const glm::vec3 up = std::abs(lightDir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  // With a radius of 40 the eye stands 100 metres before the centre, and the depth of 140 ends 40
  // behind it.
  const glm::vec3 eye = fit.centre - lightDir * (fit.radius + kShadowCasterReach);
  fit.view = glm::lookAtLH(eye, fit.centre, up);
  const glm::mat4 projection =
      glm::orthoLH_NO(-fit.radius, fit.radius, -fit.radius, fit.radius, 0.0f, fit.Depth());
  fit.lightViewProjection = SnappedToTexels(projection, fit.view, resolution) * fit.view;
  return fit;
}

glm::mat4 WidenedShadowView(const ShadowFit& fit, int resolution, float depthShift) {
  // Half the width grows with the texel count: 40 metres at 1024 texels become 50 at 1280, so a
  // texel keeps its size.
  const float half =
      fit.radius * static_cast<float>(resolution) / static_cast<float>(fit.resolution);
  const glm::mat4 projection =
      glm::orthoLH_NO(-half, half, -half, half, depthShift, depthShift + fit.Depth());
  return SnappedToTexels(projection, fit.view, resolution) * fit.view;
}

}  // namespace engine::gl
