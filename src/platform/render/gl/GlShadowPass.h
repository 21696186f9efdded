#pragma once
// The main light's shadow map: the depth of the opaque meshes that cast shadows, seen from the
// light over the part of the main camera's view that gets shadows. Needs a current GL context
// for its whole life.

#include <span>
#include <vector>

#include "platform/render/RenderSettings.h"
#include "platform/render/gl/GlCameraView.h"
#include "platform/render/gl/GlFrameContext.h"
#include "platform/render/gl/GlFrameLighting.h"
#include "platform/render/gl/GlProgram.h"
#include "platform/render/gl/GlShadowCasters.h"
#include "platform/render/gl/GlShadowMap.h"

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
                   std::span<const CameraView> views, const Camera& camera, float aspect,
                   const RenderSettings& settings, const LightState& light);

 private:
  GlProgram program_;
  GlShadowMap map_;
  GlShadowCasters casters_;
  std::vector<const MeshRenderer*> drawList_;
};

}  // namespace engine::gl
