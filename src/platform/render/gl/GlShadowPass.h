#pragma once
// The main light's shadow map: the depth of the opaque meshes that cast shadows, seen from the
// light over the part of the main camera's view that gets shadows. Casters at rest (the scenery)
// are drawn into a wider map of their own only when one of them changes or the view leaves it,
// and copied in; the rest are drawn each time the map is. Needs a current GL context for its
// whole life.

#include <span>
#include <vector>

#include "platform/render/RenderSettings.h"
#include "platform/render/gl/GlCameraView.h"
#include "platform/render/gl/GlCasterRest.h"
#include "platform/render/gl/GlFrameContext.h"
#include "platform/render/gl/GlFrameLighting.h"
#include "platform/render/gl/GlProgram.h"
#include "platform/render/gl/GlSceneryShadowMap.h"
#include "platform/render/gl/GlShadowCasters.h"
#include "platform/render/gl/GlShadowMap.h"
#include "platform/render/gl/GlVisibleSet.h"

namespace engine {
class Camera;
class Drawable;
class MeshRenderer;
}  // namespace engine

namespace engine::gl {

class GlShadowPass {
 public:
  bool Build();
  // Draws the map when the settings and the light ask for shadows and the driver can make it,
  // unless the light's view and the casters are as they were when it was last drawn; leaves the
  // window's framebuffer bound, its viewport to the caller. Casters whose shadows fall outside
  // every one of the frame's views are left out.
  ShadowState Draw(const GlFrameContext& context, std::span<Drawable* const> drawables,
                   std::span<const Placement> placements, std::span<const CameraView> views,
                   const Camera& camera, float aspect, const RenderSettings& settings,
                   const LightState& light);

 private:
  struct Candidate {
    const MeshRenderer* renderer;
    const glm::mat4* model;
    const Bounds* bounds;
    GlCasterRest::State* state;
  };
  void DrawCasters(const GlFrameContext& context, const glm::mat4& lightViewProjection,
                   std::span<const Candidate* const> casters);
  // Draws the casters at rest into the scenery's map around the fit; false when it cannot.
  bool DrawScenery(const GlFrameContext& context, const ShadowFit& fit);

  GlProgram program_;
  GlShadowMap map_;
  GlShadowCasters casters_;
  GlCasterRest rest_;
  GlSceneryShadowMap scenery_;
  std::size_t sceneryCount_ = 0;    // casters in the scenery's map
  std::uint64_t sceneryFrame_ = 0;  // the frame it was last drawn in
  std::vector<Candidate> candidates_;
  std::vector<const Candidate*> drawList_;
};

}  // namespace engine::gl
