#pragma once
// Meshes uploaded to the GPU, keyed by the mesh's serial and rebuilt when its version changes.
// An entry not drawn for a while is freed, which also covers meshes that no longer exist.

#include <cstdint>
#include <unordered_map>

#include "platform/render/Mesh.h"

namespace engine::gl {

class GlMeshCache {
 public:
  struct Entry {
    unsigned vao = 0;
    unsigned vertexBuffer = 0;
    unsigned indexBuffer = 0;
    int indexCount = 0;
    std::uint64_t version = 0;
    std::uint64_t lastUsedFrame = 0;
  };

  GlMeshCache() = default;
  GlMeshCache(const GlMeshCache&) = delete;
  GlMeshCache& operator=(const GlMeshCache&) = delete;
  ~GlMeshCache();

  // Ready to draw with glDrawElements; uploads when new or changed.
  const Entry& Get(const Mesh& mesh, std::uint64_t frame);
  // Frees entries unused for more than the given number of frames.
  void Sweep(std::uint64_t frame, std::uint64_t unusedFrames);
  std::size_t Size() const { return entries_.size(); }

 private:
  static void Release(Entry& entry);
  std::unordered_map<std::uint64_t, Entry> entries_;
};

}  // namespace engine::gl
