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
  // One mesh at its world placement this frame; it must have a mesh to draw.
  void Draw(const GlFrameContext& context, const MeshRenderer& renderer, const glm::mat4& model);

 private:
  // What the last draw left set, so that a run of one material sets it once.
  struct Surface {
    bool valid = false;  // false: nothing set since Begin
    Color base;
    Color emission;
    int lit = 0;
    int shadows = 0;
  };
  GlProgram program_;
  int modelAt_ = -1;
  int normalAt_ = -1;
  int baseAt_ = -1;
  int litAt_ = -1;
  int emissionAt_ = -1;
  int shadowsAt_ = -1;
  Surface set_;
  bool shadows_ = false;
  unsigned shadowTexture_ = 0;
};

}  // namespace engine::gl
