/*
 * Keeps a depth map a quarter wider than the frame's and hands out a window of it as a plain texel
 * copy. Covers decides whether the last drawing can serve a fit; if not, BeginDraw places the map
 * anew and the caller draws the casters that Holds accepts. FrameView, FrameFar and CopyInto work
 * from the light view BeginDraw recorded, so they hold for a fit that Covers accepts. A
 * generation_ of 0 means there is no drawing to use.
 */
#include "platform/render/gl/GlSceneryShadowMap.h"

#include <epoxy/gl.h>

#include "platform/log/Log.h"
#include "platform/render/gl/GlCameraView.h"
#include "platform/render/gl/GlDepthTarget.h"
#include "platform/render/gl/GlShaders.h"

namespace engine::gl {
namespace {

// The frame's map with room to move on every side.
int WidenedSize(int resolution) {
  // A frame map of 1024 texels gets one of 1280: 256 spare, about 128 on each side when freshly
  // placed.
  return resolution + resolution / 4;
}
// The map's depth starts this much further along the light than the fit's; once the camera has
// gone so far that less than kLeastReach metres before the fit's view are left, it is drawn
// again. (The fit keeps kShadowCasterReach metres.)
constexpr float kDepthShift = 15.0f;
constexpr float kLeastReach = 30.0f;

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
  // The old drawing went with the texture. drawings_ is kept, so a later drawing does not reuse a
  // number that casters still carry.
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
    copiesImages_ = epoxy_gl_version() >= 43 || epoxy_has_gl_extension("GL_ARB_copy_image");
  }
  if (size == size_ && framebuffer_) return true;
  Release();
  texture_ = NewDepthTexture(size);
  // The copy shader reads raw depths with texelFetch through a plain sampler2D, so filtering and
  // depth comparison are both off.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_NONE);
  framebuffer_ = NewDepthFramebuffer(texture_);
  if (!framebuffer_) {
    LogWarning("a scenery shadow map of {} texels cannot be made: the scenery is drawn each time",
               size);
    Release();
    failed_ = true;
    return false;
  }
  size_ = size;
  return true;
}

glm::vec2 GlSceneryShadowMap::OffsetOf(const ShadowFit& fit) const {
  // Both views put the world origin on a texel's edge, so the texels differ by whole ones.
  const glm::vec2 frame = glm::vec2(ClipOf(fit.lightViewProjection, fit.centre)) * 0.5f + 0.5f;
  const glm::vec2 own = glm::vec2(ClipOf(lightViewProjection_, fit.centre)) * 0.5f + 0.5f;
  // With maps of 1024 and 1280 texels and the centre in the middle of both, this is 640 - 512 =
  // 128. Rounding removes float error, not a real fraction.
  return glm::round(own * static_cast<float>(size_) - frame * static_cast<float>(fit.resolution));
}

float GlSceneryShadowMap::DepthOf(const glm::vec3& point) const {
  return ClipOf(lightViewProjection_, point).z * 0.5f + 0.5f;
}

bool GlSceneryShadowMap::Covers(const ShadowFit& fit) const {
  // Exact comparison works for the radius because FitShadow rounds it up to whole metres; another
  // radius or resolution would mean another texel size.
  if (generation_ == 0 || fit.resolution != fitResolution_ || fit.radius != radius_ ||
      fit.lightDirection != lightDirection_)
    return false;
  const glm::vec2 offset = OffsetOf(fit);
  const float last = static_cast<float>(size_ - fit.resolution);
  const glm::vec3 farEnd = fit.centre + fit.lightDirection * fit.radius;
  // A new drawing starts radius + 45 metres before the centre (60 less the shift of 15) and radius
  // + 30 are required, so the fit can move 15 metres against the light. The shifted far end leaves
  // 15 metres the other way.
  const glm::vec3 reach = fit.centre - fit.lightDirection * (fit.radius + kLeastReach);
  return offset.x >= 0 && offset.y >= 0 && offset.x <= last && offset.y <= last &&
         DepthOf(farEnd) <= 1.0f && DepthOf(reach) >= 0.0f;
}

glm::mat4 GlSceneryShadowMap::FrameView(const ShadowFit& fit) const {
  glm::mat4 view = fit.lightViewProjection;
  // glm indexes by column, so this replaces the row that yields depth; x and y stay the frame's
  // own. With an orthographic view the rows do not affect one another.
  for (int column = 0; column < 4; ++column)
    view[column][2] = lightViewProjection_[column][2];
  return view;
}

float GlSceneryShadowMap::FrameFar(const ShadowFit& fit) const {
  // For a radius of 40 the depth runs over 140 metres; right after a drawing the far end lies at
  // (140 - 15) / 140, about 0.89.
  return DepthOf(fit.centre + fit.lightDirection * fit.radius);
}

bool GlSceneryShadowMap::BeginDraw(const ShadowFit& fit) {
  if (!Ensure(WidenedSize(fit.resolution))) return false;
  lightViewProjection_ = WidenedShadowView(fit, size_, kDepthShift);
  lightDirection_ = fit.lightDirection;
  radius_ = fit.radius;
  fitResolution_ = fit.resolution;
  // Counting up makes the new number differ from the ones casters were marked with before.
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

void GlSceneryShadowMap::CopyInto(const ShadowFit& fit, unsigned frameTexture) {
  const glm::ivec2 offset(OffsetOf(fit));
  if (copiesImages_) {
    glCopyImageSubData(texture_, GL_TEXTURE_2D, 0, offset.x, offset.y, 0, frameTexture,
                       GL_TEXTURE_2D, 0, 0, 0, 0, fit.resolution, fit.resolution, 1);
    return;
  }
  // The target was not cleared, so its old depths must not reject fragments. The depth test itself
  // has to be on, since GL writes no depth without it.
  glDepthFunc(GL_ALWAYS);
  copy_.Use();
  copy_.Set("u_offset", glm::vec2(offset));
  // Scale 1 and shift 0: the frame's map already uses this map's depth range through FrameView.
  copy_.Set("u_depth", glm::vec2(1.0f, 0.0f));
  copy_.Set("u_scenery", 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture_);
  // A core profile needs a vertex array bound to draw, even though the shader reads no attributes.
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glDepthFunc(GL_LEQUAL);
}

}  // namespace engine::gl
