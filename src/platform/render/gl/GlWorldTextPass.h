#pragma once
// Draws the frame's world texts for each camera: the batch's quads turned to face the camera,
// depth tested against the scene but not written, blended, one draw per atlas page. The pages
// are uploaded again only when they changed. Fogged as the scene is. Needs a current GL context for
// its whole life.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/render/gl/GlCameraView.h"
#include "platform/render/gl/GlFrameLighting.h"
#include "platform/render/gl/GlProgram.h"

namespace engine {
class WorldTextBatch;
struct RenderStats;
}  // namespace engine

namespace engine::gl {

class GlWorldTextPass {
 public:
  GlWorldTextPass() = default;
  GlWorldTextPass(const GlWorldTextPass&) = delete;
  GlWorldTextPass& operator=(const GlWorldTextPass&) = delete;
  ~GlWorldTextPass();

  bool Build();
  // Once a frame, before the cameras draw: the batch's vertices and changed pages.
  void Upload(WorldTextBatch& batch);
  void Draw(const WorldTextBatch& batch, const CameraView& view, const FogState& fog,
            RenderStats& stats);

 private:
  struct PageTexture {
    unsigned texture = 0;
    std::uint64_t version = 0;
  };

  GlProgram program_;
  unsigned vao_ = 0;
  unsigned buffer_ = 0;
  std::size_t capacity_ = 0;
  std::vector<PageTexture> pages_;
};

}  // namespace engine::gl
