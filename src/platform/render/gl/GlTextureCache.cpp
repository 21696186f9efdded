/*
 * Turns sprite images into GL textures on first use and hands the same texture back on later
 * calls. Get stamps an entry with the frame it is asked for in, and Sweep frees entries whose
 * stamp has grown too old, so a sprite asked for again after that is uploaded afresh.
 */
#include "platform/render/gl/GlTextureCache.h"

#include <epoxy/gl.h>

namespace engine::gl {

GlTextureCache::~GlTextureCache() {
  for (auto& [serial, entry] : entries_)
    glDeleteTextures(1, &entry.texture);
  if (white_) glDeleteTextures(1, &white_);
}

unsigned GlTextureCache::Upload(const Image& image) {
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // Images are stored top row first; texture v runs upwards, so flip while uploading.
  Image flipped = image;
  flipped.FlipRows();
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, flipped.Width(), flipped.Height(), 0, GL_RGBA,
               GL_UNSIGNED_BYTE, flipped.Bytes().data());
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return texture;
}

unsigned GlTextureCache::Get(const Sprite& sprite, std::uint64_t frame) {
  if (!sprite) {
    // Made on first need and kept outside entries_, so Sweep never frees it; the destructor does.
    if (!white_) white_ = Upload(Image(1, 1, Color::White()));
    return white_;
  }
  Entry& e = entries_[sprite.Serial()];
  e.lastUsedFrame = frame;
  if (!e.texture) e.texture = Upload(*sprite.GetImage());
  return e.texture;
}

void GlTextureCache::Sweep(std::uint64_t frame, std::uint64_t unusedFrames) {
  for (auto it = entries_.begin(); it != entries_.end();) {
    // With unusedFrames 60, an entry last used in frame 10 stays at frame 70 and goes at 71.
    if (frame - it->second.lastUsedFrame > unusedFrames) {
      glDeleteTextures(1, &it->second.texture);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine::gl
