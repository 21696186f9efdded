#pragma once
// What every pass of a frame draws with: the GPU caches, the frame's number (which keeps the
// caches' entries alive) and the frame's counters. Lives for one Draw.

#include <cstdint>

namespace engine {
struct RenderStats;
}  // namespace engine

namespace engine::gl {

class GlMeshCache;
class GlTextureCache;

struct GlFrameContext {
  GlMeshCache& meshes;
  GlTextureCache& textures;
  std::uint64_t frame;
  RenderStats& stats;
};

}  // namespace engine::gl
