/*
 * Owns the depth texture that the mesh shader compares against. Ensure must succeed before
 * BeginWrite or Texture are of use, and a change of size replaces the texture, so its contents are
 * lost.
 */
#include "platform/render/gl/GlShadowMap.h"

#include <epoxy/gl.h>

#include "platform/log/Log.h"
#include "platform/render/gl/GlDepthTarget.h"

namespace engine::gl {

GlShadowMap::~GlShadowMap() {
  Release();
}

void GlShadowMap::Release() {
  if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
  if (texture_) glDeleteTextures(1, &texture_);
  framebuffer_ = texture_ = 0;
  size_ = 0;
}

bool GlShadowMap::Ensure(int size) {
  if (size == size_ && framebuffer_) return true;
  Release();
  texture_ = NewDepthTexture(size);
  // Linear filtering together with the comparison mode makes one look-up blend four comparison
  // results instead of four depths.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
  // Look-ups past the edge compare with the farthest depth, 1, and so come out lit.
  const float border[] = {1, 1, 1, 1};
  glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, border);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  framebuffer_ = NewDepthFramebuffer(texture_);
  if (!framebuffer_) {
    LogWarning("shadow map of {} texels cannot be made: shadows off", size);
    // Size goes back to 0, so the next Ensure tries again.
    Release();
    return false;
  }
  size_ = size;
  return true;
}

void GlShadowMap::BeginWrite(bool clear) const {
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glViewport(0, 0, size_, size_);
  if (clear) glClear(GL_DEPTH_BUFFER_BIT);
}

}  // namespace engine::gl
