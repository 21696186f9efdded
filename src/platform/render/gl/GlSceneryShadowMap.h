#pragma once
// The depth of the shadow casters at rest (the scenery), drawn into a map wider than the frame's
// and copied into the frame's map whenever that is drawn, so that only what moves is drawn
// again. The two share the light view, the texel size and the depth scale, and while the
// scenery's map is in use the frame's map takes its depth range too (a little further along
// the light than the frame's own, which is kept as the depth beyond which nothing gets
// shadows): the copy is then texel for texel what drawing the scenery there would give. Needs a
// current GL context for its whole life.

#include <cstdint>

#include <glm/glm.hpp>

#include "platform/render/Bounds.h"
#include "platform/render/gl/GlProgram.h"
#include "platform/render/gl/GlShadowFit.h"

namespace engine::gl {

class GlSceneryShadowMap {
 public:
  GlSceneryShadowMap() = default;
  GlSceneryShadowMap(const GlSceneryShadowMap&) = delete;
  GlSceneryShadowMap& operator=(const GlSceneryShadowMap&) = delete;
  ~GlSceneryShadowMap();

  // Which drawing of the map is current; 0 before the first and after Forget.
  std::uint64_t Generation() const { return generation_; }
  // Whether the map as last drawn holds the fit's whole map, and enough of what lies before it
  // along the light.
  bool Covers(const ShadowFit& fit) const;
  // Places the map around the fit and binds it cleared for drawing, as a new generation; false
  // when the driver cannot make it. Its copying program is built on first use.
  bool BeginDraw(const ShadowFit& fit);
  const glm::mat4& LightViewProjection() const { return lightViewProjection_; }
  // Whether a caster with these bounds is drawn in the map (touches it).
  bool Holds(const Bounds& bounds) const;
  // The frame's light view with this map's depth range (the map must cover the fit), and the
  // depth in it of the fit's own far end.
  glm::mat4 FrameView(const ShadowFit& fit) const;
  float FrameFar(const ShadowFit& fit) const;
  // Writes the fit's window of the map over the whole of the frame's map (`frameTexture`, its
  // framebuffer bound and its viewport set); the map must cover the fit.
  void CopyInto(const ShadowFit& fit, unsigned frameTexture);
  void Forget() { generation_ = 0; }

 private:
  // The fit's map's first texel in this one, whole texels.
  glm::vec2 OffsetOf(const ShadowFit& fit) const;
  float DepthOf(const glm::vec3& point) const;
  bool Ensure(int size);
  void Release();

  GlProgram copy_;
  bool copiesImages_ = false;  // the driver copies texels between textures itself
  bool failed_ = false;  // the driver refused the map or its program: said once, not tried again
  unsigned framebuffer_ = 0;
  unsigned texture_ = 0;
  unsigned emptyVao_ = 0;
  int size_ = 0;
  std::uint64_t generation_ = 0;
  std::uint64_t drawings_ = 0;
  // The fit it was drawn around.
  glm::mat4 lightViewProjection_{1.0f};
  glm::vec3 lightDirection_{0.0f};
  float radius_ = 0;
  int fitResolution_ = 0;
};

}  // namespace engine::gl
