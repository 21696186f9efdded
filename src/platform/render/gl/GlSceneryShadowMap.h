#pragma once
// The depth of the shadow casters at rest (the scenery), drawn into a map wider and deeper than
// the frame's, and copied into the frame's map whenever that is drawn, so that only what moves
// is drawn again: the copy holds the same texels (the same light view and texel size) and the
// same depths as drawing the scenery there would. Needs a current GL context for its whole life.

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
  // Whether the map as last drawn holds the fit's whole map.
  bool Covers(const ShadowFit& fit) const;
  // Places the map around the fit and binds it cleared for drawing, as a new generation; false
  // when the driver cannot make it. Its copying program is built on first use.
  bool BeginDraw(const ShadowFit& fit);
  const glm::mat4& LightViewProjection() const { return lightViewProjection_; }
  // Whether a caster with these bounds is drawn in the map (touches it): the part it clips
  // away lies outside every frame's map it covers.
  bool Holds(const Bounds& bounds) const;
  // Writes the fit's window of the map over the whole of the bound framebuffer (the frame's
  // map, its viewport set), depth tested always; the map must cover the fit.
  void CopyInto(const ShadowFit& fit);
  void Forget() { generation_ = 0; }

 private:
  // Where the fit's map lies in this one: its first texel, and its depth from this one's.
  struct Window {
    glm::vec2 offset{0.0f};
    float scale = 1;
    float shift = 0;
  };
  Window WindowOf(const ShadowFit& fit) const;
  bool Ensure(int size);
  bool failed_ = false;  // the driver refused the map or its program: said once, not tried again
  void Release();

  GlProgram copy_;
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
