/*
 * Fills the main light's shadow map and returns what the mesh shader needs to read it. Draw fits
 * the light view, notes the casters, and decides whether the map of resting casters can be kept.
 * It then draws the others over a copy of that map, or skips the work when the list equals the
 * last one drawn. A caster's drawnIn ties it to one generation of the scenery's map, which decides
 * who comes with the copy. Build must have succeeded first, since DrawCasters uses program_.
 */
#include "platform/render/gl/GlShadowPass.h"

#include <epoxy/gl.h>

#include <algorithm>

#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/render/gl/GlCameraView.h"
#include "platform/render/gl/GlMeshCache.h"
#include "platform/render/gl/GlShaders.h"
#include "platform/render/gl/GlShadowFit.h"
#include "platform/render/gl/GlShadowReach.h"

namespace engine::gl {
namespace {

constexpr float kLookupTexels = 4.0f;  // the filtered look-up's reach, with room to spare
constexpr std::uint64_t kRestKeepFrames = 600;
// Casters coming to rest one after another join the scenery together: until then they are drawn
// with what moves.
constexpr std::uint64_t kJoinEveryFrames = 60;

}  // namespace

bool GlShadowPass::Build() {
  return program_.Build("shadow", shaders::kShadowVertex, shaders::kShadowFragment);
}

void GlShadowPass::DrawCasters(const GlFrameContext& context, const glm::mat4& lightViewProjection,
                               std::span<const Candidate* const> casters) {
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  // Both faces are drawn, so open or single-sided meshes cast from either side.
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Pushes the stored depth away from the light, more on slopes, to keep surfaces from shadowing
  // themselves.
  glPolygonOffset(1.5f, 3.0f);
  program_.Use();
  program_.Set("u_lightViewProjection", lightViewProjection);
  for (const Candidate* c : casters) {
    const auto& entry = context.meshes.Get(*c->renderer->GetMesh(), context.frame);
    program_.Set("u_model", *c->model);
    glBindVertexArray(entry.vao);
    glDrawElements(GL_TRIANGLES, entry.indexCount, GL_UNSIGNED_INT, nullptr);
    ++context.stats.drawCalls;
    ++context.stats.shadowCasters;
    context.stats.triangles += entry.indexCount / 3;
    context.stats.shadowTriangles += entry.indexCount / 3;
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
}

bool GlShadowPass::DrawScenery(const GlFrameContext& context, const ShadowFit& fit) {
  if (!scenery_.BeginDraw(fit)) return false;
  drawList_.clear();
  for (Candidate& c : candidates_) {
    if (c.state->AtRest() && scenery_.Holds(*c.bounds)) {
      // The mark lets Draw skip this caster while this generation is current, and notice when it
      // changes or goes.
      c.state->drawnIn = scenery_.Generation();
      drawList_.push_back(&c);
    }
  }
  sceneryCount_ = drawList_.size();
  sceneryFrame_ = context.frame;
  DrawCasters(context, scenery_.LightViewProjection(), drawList_);
  ++context.stats.shadowSceneryDrawn;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return true;
}

ShadowState GlShadowPass::Draw(const GlFrameContext& context, std::span<Drawable* const> drawables,
                               std::span<const Placement> placements,
                               std::span<const CameraView> views, const Camera& camera,
                               float aspect, const RenderSettings& settings,
                               const LightState& light) {
  ShadowState state;
  // Written as a negated comparison, the test also turns away a strength that is NaN.
  if (!settings.shadows || !light.present || !(light.shadowStrength > 0)) return state;
  const int resolution = std::clamp(settings.shadowResolution, 256, 4096);
  if (!map_.Ensure(resolution)) {
    // The texture is gone, so an equal list must not pass for one already drawn.
    casters_.Forget();
    return state;
  }
  state.drawn = true;
  const ShadowFit fit =
      FitShadow(camera, aspect, settings.shadowDistance, light.direction, resolution);
  state.lightViewProjection = fit.lightViewProjection;
  // A shadow reaches at most across the map's depth; the look-up reads up to 1.75 texels aside.
  const glm::vec3 sweep = light.direction * fit.Depth();
  // A texel is 2 * radius / resolution metres wide: with 40 and 1024 that is 0.078, and four of
  // them make a margin of 0.31.
  const float margin = kLookupTexels * 2.0f * fit.radius / static_cast<float>(resolution);
  const auto seen = [&](const Bounds& bounds) {
    return std::any_of(views.begin(), views.end(), [&](const CameraView& view) {
      return ShadowReaches(view.viewProjection, bounds, sweep, margin);
    });
  };
  state.texture = map_.Texture();
  state.texel = 1.0f / static_cast<float>(map_.Size());

  // Every caster is noted, near or far: the scenery's map holds casters the frame's may not.
  candidates_.clear();
  for (std::size_t i = 0; i < drawables.size(); ++i) {
    const auto* mr = drawables[i]->AsMeshRenderer();
    if (!mr || !mr->CastShadows() || !mr->GetMesh()) continue;
    if (mr->EffectiveMaterial().Transparent()) continue;
    const Mesh& mesh = *mr->GetMesh();
    if (mesh.TriangleCount() == 0) continue;
    // placements runs parallel to drawables, so both must have the same order and length.
    const Placement& placed = placements[i];
    GlCasterRest::State& rest =
        rest_.Note(mr, mesh.Serial(), mesh.Version(), placed.model, context.frame);
    // These are pointers, valid for this call: rest_ must keep its states in place while further
    // casters are noted, and the sweep below must spare those noted this frame.
    candidates_.push_back({mr, &placed.model, &placed.bounds, &rest});
  }
  if (context.frame % 120 == 0) rest_.Sweep(context.frame, kRestKeepFrames);

  // The scenery's map is drawn again when it no longer holds the frame's map, or one of its
  // casters changed or went, or casters came to rest within it (not too often for those).
  const std::uint64_t generation = scenery_.Generation();
  bool redraw = generation == 0 || !scenery_.Covers(fit);
  std::size_t stillThere = 0;
  bool anyAtRest = false;
  for (const Candidate& c : candidates_) {
    anyAtRest = anyAtRest || c.state->AtRest();
    if (redraw) continue;
    if (generation != 0 && c.state->drawnIn == generation) {
      if (c.state->changed) redraw = true;
      // Counts the casters of the current drawing that still exist; the comparison after the loop
      // needs it.
      ++stillThere;
    } else if (c.state->AtRest() && context.frame >= sceneryFrame_ + kJoinEveryFrames &&
               scenery_.Holds(*c.bounds)) {
      redraw = true;
    }
  }
  // If 12 casters were drawn and 11 are found, one has gone and its shadow must leave the map.
  if (!redraw && stillThere != sceneryCount_) redraw = true;
  // With nothing at rest, or when the map cannot be made, the scenery is forgotten and the casters
  // are drawn directly into the frame's map.
  if (redraw && (!anyAtRest || !DrawScenery(context, fit))) {
    scenery_.Forget();
    sceneryCount_ = 0;
  }
  // A drawing that held no caster keeps its generation, so it is not repeated each frame, but
  // there is nothing in it to copy.
  const std::uint64_t scenery = sceneryCount_ > 0 ? scenery_.Generation() : 0;
  if (scenery != 0) {
    // From here on the movers must use the scenery's depth range, or their depths would not
    // compare with the copied ones.
    state.lightViewProjection = scenery_.FrameView(fit);
    state.far = scenery_.FrameFar(fit);
  }

  // Size and scenery generation are part of the list, so a resized map or a new scenery drawing
  // forces a redraw even if the movers are the same.
  casters_.Begin(state.lightViewProjection, map_.Size(), scenery);
  drawList_.clear();
  for (const Candidate& c : candidates_) {
    if (scenery != 0 && c.state->drawnIn == scenery) continue;
    // Casters outside the map, or whose shadow reaches none of the views, stay out of the list, so
    // their movement does not cause a redraw.
    if (!InClip(state.lightViewProjection, *c.bounds) || !seen(*c.bounds)) continue;
    drawList_.push_back(&c);
    casters_.Add(c.state->mesh, c.state->version, *c.model);
  }
  if (casters_.SameAsDrawn()) {
    // The meshes are still in use, though not drawn this frame.
    for (const Candidate* c : drawList_)
      context.meshes.Get(*c->renderer->GetMesh(), context.frame);
    return state;
  }
  // The copy overwrites every texel, so a clear is needed only without one.
  map_.BeginWrite(scenery == 0);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  if (scenery != 0) {
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    // The copied depths already carry the offset DrawCasters gave them when the scenery was drawn.
    glDisable(GL_POLYGON_OFFSET_FILL);
    scenery_.CopyInto(fit, map_.Texture());
  }
  // Movers come after the copy and are depth-tested against it, so the nearer caster wins in each
  // texel.
  DrawCasters(context, state.lightViewProjection, drawList_);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return state;
}

}  // namespace engine::gl
