#include "platform/render/gl/GlShadowPass.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/render/gl/GlCameraView.h"
#include "platform/render/gl/GlMeshCache.h"
#include "platform/render/gl/GlShaders.h"
#include "platform/render/gl/GlShadowReach.h"
#include "platform/scene/Transform.h"

namespace engine::gl {
namespace {

constexpr float kShadowCasterReach = 60.0f;  // casters this far behind the view still cast
constexpr float kLookupTexels = 4.0f;        // the filtered look-up's reach, with room to spare

// An orthographic light view around the part of the camera's view that gets shadows, moved in
// whole texels so that shadow edges do not crawl as the camera moves.
struct ShadowFit {
  glm::mat4 lightViewProjection{1.0f};
  float radius = 0;  // half the map's width, in metres
};

ShadowFit FitShadow(const Camera& camera, float aspect, float distance, const glm::vec3& lightDir,
                    int resolution) {
  const float nearPlane = camera.NearClipPlane();
  const float farPlane = std::clamp(distance, nearPlane + 0.1f, camera.FarClipPlane());
  const float tanHalf = std::tan(glm::radians(camera.FieldOfView()) * 0.5f);
  const glm::mat4 toWorld = glm::inverse(camera.ViewMatrix());
  std::array<glm::vec3, 8> corners;
  for (int i = 0; i < 8; ++i) {
    const float z = (i & 4) ? farPlane : nearPlane;
    const float x = ((i & 1) ? 1.0f : -1.0f) * tanHalf * aspect * z;
    const float y = ((i & 2) ? 1.0f : -1.0f) * tanHalf * z;
    corners[static_cast<std::size_t>(i)] = glm::vec3(toWorld * glm::vec4(x, y, z, 1.0f));
  }
  glm::vec3 centre(0.0f);
  for (const auto& c : corners)
    centre += c / 8.0f;
  float radius = 0;
  for (const auto& c : corners)
    radius = std::max(radius, glm::distance(c, centre));
  radius = std::ceil(radius);  // a steady size keeps texels steady
  const glm::vec3 up = std::abs(lightDir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  const glm::vec3 eye = centre - lightDir * (radius + kShadowCasterReach);
  const glm::mat4 view = glm::lookAtLH(eye, centre, up);
  glm::mat4 projection =
      glm::orthoLH_NO(-radius, radius, -radius, radius, 0.0f, 2.0f * radius + kShadowCasterReach);
  // Snap the world origin to a texel.
  glm::vec4 origin = projection * view * glm::vec4(0, 0, 0, 1);
  const float half = static_cast<float>(resolution) * 0.5f;
  const glm::vec2 texel(origin.x * half, origin.y * half);
  const glm::vec2 offset = (glm::round(texel) - texel) / half;
  projection[3][0] += offset.x;
  projection[3][1] += offset.y;
  return {projection * view, radius};
}

}  // namespace

bool GlShadowPass::Build() {
  return program_.Build("shadow", shaders::kShadowVertex, shaders::kShadowFragment);
}

ShadowState GlShadowPass::Draw(const GlFrameContext& context, std::span<Drawable* const> drawables,
                               std::span<const CameraView> views, const Camera& camera,
                               float aspect, const RenderSettings& settings,
                               const LightState& light) {
  ShadowState state;
  if (!settings.shadows || !light.present || !(light.shadowStrength > 0)) return state;
  const int resolution = std::clamp(settings.shadowResolution, 256, 4096);
  if (!map_.Ensure(resolution)) {
    casters_.Forget();
    return state;
  }
  state.drawn = true;
  const ShadowFit fit =
      FitShadow(camera, aspect, settings.shadowDistance, light.direction, resolution);
  state.lightViewProjection = fit.lightViewProjection;
  // A shadow reaches at most across the map's depth; the look-up reads up to 2.5 texels aside.
  const glm::vec3 sweep = light.direction * (2.0f * fit.radius + kShadowCasterReach);
  const float margin = kLookupTexels * 2.0f * fit.radius / static_cast<float>(resolution);
  const auto seen = [&](const Bounds& bounds) {
    return std::any_of(views.begin(), views.end(), [&](const CameraView& view) {
      return ShadowReaches(view.viewProjection, bounds, sweep, margin);
    });
  };
  state.texture = map_.Texture();
  state.texel = 1.0f / static_cast<float>(map_.Size());

  casters_.Begin(state.lightViewProjection, map_.Size());
  drawList_.clear();
  for (const Drawable* d : drawables) {
    const auto* mr = d->AsMeshRenderer();
    if (!mr || !mr->CastShadows() || !mr->GetMesh()) continue;
    if (mr->EffectiveMaterial().Transparent()) continue;
    const Bounds bounds = mr->WorldBounds();
    if (!InClip(state.lightViewProjection, bounds) || !seen(bounds)) continue;
    drawList_.push_back(mr);
    casters_.Add(mr->GetMesh()->Serial(), mr->GetMesh()->Version(),
                 mr->GetTransform().LocalToWorld());
  }
  if (casters_.SameAsDrawn()) {
    // The meshes are still in use, though not drawn this frame.
    for (const MeshRenderer* mr : drawList_)
      context.meshes.Get(*mr->GetMesh(), context.frame);
    return state;
  }
  map_.BeginWrite();
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 3.0f);
  program_.Use();
  program_.Set("u_lightViewProjection", state.lightViewProjection);
  for (const MeshRenderer* mr : drawList_) {
    const auto& entry = context.meshes.Get(*mr->GetMesh(), context.frame);
    program_.Set("u_model", mr->GetTransform().LocalToWorld());
    glBindVertexArray(entry.vao);
    glDrawElements(GL_TRIANGLES, entry.indexCount, GL_UNSIGNED_INT, nullptr);
    ++context.stats.drawCalls;
    ++context.stats.shadowCasters;
    context.stats.triangles += entry.indexCount / 3;
    context.stats.shadowTriangles += entry.indexCount / 3;
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return state;
}

}  // namespace engine::gl
