#include "platform/render/gl/GlSceneryShadowMap.h"

#include <epoxy/gl.h>

#include "platform/log/Log.h"
#include "platform/render/gl/GlCameraView.h"
#include "platform/render/gl/GlShaders.h"

namespace engine::gl {
namespace {

// The frame's map with room to move on every side, and twice its depth.
int WidenedSize(int resolution) {
  return resolution + resolution / 4;
}
constexpr float kDepthScale = 2.0f;

glm::vec3 ClipOf(const glm::mat4& viewProjection, const glm::vec3& p) {
  return glm::vec3(viewProjection * glm::vec4(p, 1.0f));  // orthographic: w is 1
}

}  // namespace

GlSceneryShadowMap::~GlSceneryShadowMap() {
  Release();
  if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
}

void GlSceneryShadowMap::Release() {
  if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
  if (texture_) glDeleteTextures(1, &texture_);
  framebuffer_ = texture_ = 0;
  size_ = 0;
  generation_ = 0;
}

bool GlSceneryShadowMap::Ensure(int size) {
  if (failed_) return false;
  if (!copy_.Ready()) {
    if (!copy_.Build("shadow copy", shaders::kShadowCopyVertex, shaders::kShadowCopyFragment)) {
      failed_ = true;
      return false;
    }
    glGenVertexArrays(1, &emptyVao_);
  }
  if (size == size_ && framebuffer_) return true;
  Release();
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT,
               GL_UNSIGNED_INT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_NONE);
  glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
  glDrawBuffer(GL_NONE);
  glReadBuffer(GL_NONE);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!complete) {
    LogWarning("a scenery shadow map of {} texels cannot be made: the scenery is drawn each time",
               size);
    Release();
    failed_ = true;
    return false;
  }
  size_ = size;
  return true;
}

GlSceneryShadowMap::Window GlSceneryShadowMap::WindowOf(const ShadowFit& fit) const {
  Window w;
  const glm::vec3 a = fit.centre;
  const glm::vec3 b = fit.centre + fit.lightDirection * fit.Depth();
  const glm::vec3 frameA = ClipOf(fit.lightViewProjection, a) * 0.5f + 0.5f;
  const glm::vec3 frameB = ClipOf(fit.lightViewProjection, b) * 0.5f + 0.5f;
  const glm::vec3 ownA = ClipOf(lightViewProjection_, a) * 0.5f + 0.5f;
  const glm::vec3 ownB = ClipOf(lightViewProjection_, b) * 0.5f + 0.5f;
  // Both views put the world origin on a texel's edge, so the texels differ by whole ones.
  w.offset = glm::round(glm::vec2(ownA) * static_cast<float>(size_) -
                        glm::vec2(frameA) * static_cast<float>(fit.resolution));
  w.scale = (frameB.z - frameA.z) / (ownB.z - ownA.z);
  w.shift = frameA.z - w.scale * ownA.z;
  return w;
}

bool GlSceneryShadowMap::Covers(const ShadowFit& fit) const {
  if (generation_ == 0 || fit.resolution != fitResolution_ || fit.radius != radius_ ||
      fit.lightDirection != lightDirection_)
    return false;
  const Window w = WindowOf(fit);
  const float last = static_cast<float>(size_ - fit.resolution);
  // The frame's depths 0 and 1 must lie within this map's.
  return w.offset.x >= 0 && w.offset.y >= 0 && w.offset.x <= last && w.offset.y <= last &&
         w.shift <= 0 && 1.0f - w.shift <= w.scale;
}

bool GlSceneryShadowMap::BeginDraw(const ShadowFit& fit) {
  if (!Ensure(WidenedSize(fit.resolution))) return false;
  lightViewProjection_ = WidenedShadowView(fit, size_, kDepthScale);
  lightDirection_ = fit.lightDirection;
  radius_ = fit.radius;
  fitResolution_ = fit.resolution;
  generation_ = ++drawings_;
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glViewport(0, 0, size_, size_);
  glClear(GL_DEPTH_BUFFER_BIT);
  return true;
}

bool GlSceneryShadowMap::Holds(const Bounds& bounds) const {
  // What the map clips away in depth lies outside every map it covers.
  return InClip(lightViewProjection_, bounds);
}

void GlSceneryShadowMap::CopyInto(const ShadowFit& fit) {
  const Window w = WindowOf(fit);
  glDepthFunc(GL_ALWAYS);
  copy_.Use();
  copy_.Set("u_offset", w.offset);
  copy_.Set("u_depth", glm::vec2(w.scale, w.shift));
  copy_.Set("u_scenery", 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glDepthFunc(GL_LEQUAL);
}

}  // namespace engine::gl
