#pragma once
// Meshes, lit or unlit, in the main light with its shadows and the fog, from one camera: the
// opaque ones first, the see-through ones later among the blended things. Needs a current GL
// context for its whole life.

#include "platform/render/gl/GlCameraView.h"
#include "platform/render/gl/GlFrameContext.h"
#include "platform/render/gl/GlFrameLighting.h"
#include "platform/render/gl/GlProgram.h"

namespace engine {
class MeshRenderer;
}  // namespace engine

namespace engine::gl {

class GlMeshPass {
 public:
  bool Build();
  // Starts a camera's opaque meshes: depth tested and written, not blended, back faces culled;
  // the program set up for the view and the lighting.
  void Begin(const CameraView& view, const FrameLighting& lighting);
  // Makes the program current again after another one, as Begin left it.
  void Resume();
  // One mesh; it must have a mesh to draw.
  void Draw(const GlFrameContext& context, const MeshRenderer& renderer);

 private:
  GlProgram program_;
  bool shadows_ = false;
  unsigned shadowTexture_ = 0;
};

}  // namespace engine::gl
