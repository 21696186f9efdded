#pragma once
// A camera's see-through things, blended over the opaque picture in the order given, depth
// tested but not written: see-through meshes through the mesh pass, the rest as coloured
// triangles built on the CPU each frame (ribbons for lines and trails, billboards for particles,
// quads for sprites) and streamed in one buffer. Needs a current GL context for its whole life.

#include <cstddef>
#include <vector>

#include "platform/render/ColoredGeometry.h"
#include "platform/render/gl/GlCameraView.h"
#include "platform/render/gl/GlFrameContext.h"
#include "platform/render/gl/GlFrameLighting.h"
#include "platform/render/gl/GlProgram.h"
#include "platform/render/gl/GlVisibleSet.h"

namespace engine::gl {

class GlMeshPass;

class GlBlendedPass {
 public:
  GlBlendedPass() = default;
  GlBlendedPass(const GlBlendedPass&) = delete;
  GlBlendedPass& operator=(const GlBlendedPass&) = delete;
  ~GlBlendedPass();

  bool Build();
  // meshes: set up for this camera by its opaque pass.
  void Draw(const GlFrameContext& context, std::vector<BlendedItem>& items, const CameraView& view,
            const FogState& fog, GlMeshPass& meshes);

 private:
  // Fills in each item's range of the vertex buffer.
  void BuildGeometry(std::vector<BlendedItem>& items, const CameraView& view);
  void Upload();

  GlProgram program_;
  unsigned vao_ = 0;
  unsigned buffer_ = 0;
  std::size_t capacity_ = 0;
  std::vector<ColoredVertex> vertices_;
};

}  // namespace engine::gl
