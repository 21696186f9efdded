#pragma once
// Where the main light's shadow map lies: an orthographic light view around the part of the
// main camera's view that gets shadows, moved in whole texels so that shadow edges do not crawl
// as the camera moves; and a wider view of the same texels for the map of the scenery at rest.

#include <glm/glm.hpp>

namespace engine {
class Camera;
}  // namespace engine

namespace engine::gl {

inline constexpr float kShadowCasterReach = 60.0f;  // casters this far behind the view still cast

struct ShadowFit {
  glm::mat4 view{1.0f};
  glm::mat4 lightViewProjection{1.0f};
  glm::vec3 centre{0.0f};
  glm::vec3 lightDirection{0, -1, 0};
  float radius = 0;  // half the map's width, in metres
  int resolution = 0;
  // The map's depth runs over this many metres along the light, from the view's eye on.
  float Depth() const { return 2.0f * radius + kShadowCasterReach; }
};

ShadowFit FitShadow(const Camera& camera, float aspect, float distance, const glm::vec3& lightDir,
                    int resolution);

// The same light view widened to a map of `resolution` texels across, each the size of the
// fit's, its depth as long as the fit's but starting `depthShift` metres further along the
// light: a map drawn with it holds the fit's map as a window of whole texels, at the same depth
// scale.
glm::mat4 WidenedShadowView(const ShadowFit& fit, int resolution, float depthShift);

}  // namespace engine::gl
