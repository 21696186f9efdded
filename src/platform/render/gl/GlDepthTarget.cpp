/*
 * Makes a depth texture and a framebuffer that has it as its sole attachment.
 */
#include "platform/render/gl/GlDepthTarget.h"

#include <epoxy/gl.h>

namespace engine::gl {

// With GL's default mipmapped filter and a single level, the texture is not complete for sampling
// until the caller sets another filter.
unsigned NewDepthTexture(int size) {
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT,
               GL_UNSIGNED_INT, nullptr);
  return texture;
}

unsigned NewDepthFramebuffer(unsigned texture) {
  GLuint framebuffer = 0;
  glGenFramebuffers(1, &framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture, 0);
  // There is no colour attachment, so colour drawing and reading are turned off before the
  // completeness check.
  glDrawBuffer(GL_NONE);
  glReadBuffer(GL_NONE);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (complete) return framebuffer;
  glDeleteFramebuffers(1, &framebuffer);
  return 0;
}

}  // namespace engine::gl
