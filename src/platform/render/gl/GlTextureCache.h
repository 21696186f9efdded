#pragma once
// Sprite images uploaded as textures, keyed by the sprite's serial; unused ones are freed.

#include <cstdint>
#include <unordered_map>

#include "platform/render/Sprite.h"

namespace engine::gl {

class GlTextureCache {
 public:
  GlTextureCache() = default;
  GlTextureCache(const GlTextureCache&) = delete;
  GlTextureCache& operator=(const GlTextureCache&) = delete;
  ~GlTextureCache();

  // The sprite's texture; a sprite of none gets a white texel.
  unsigned Get(const Sprite& sprite, std::uint64_t frame);
  void Sweep(std::uint64_t frame, std::uint64_t unusedFrames);

 private:
  struct Entry {
    unsigned texture = 0;
    std::uint64_t lastUsedFrame = 0;
  };
  static unsigned Upload(const Image& image);
  std::unordered_map<std::uint64_t, Entry> entries_;
  unsigned white_ = 0;
};

}  // namespace engine::gl
