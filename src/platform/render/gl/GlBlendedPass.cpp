/*
 * Draws a camera's blended items in the order they come, switching between the mesh pass and its
 * own coloured program as the kinds alternate. Draw first has BuildGeometry turn the items that
 * are not meshes into triangles in one CPU list, noting each item's range, and Upload copies that
 * list to the vertex buffer. The items are then drawn one by one, from those ranges or through the
 * mesh pass. Build has to run first, and the mesh pass has to be begun for the same camera.
 */
#include "platform/render/gl/GlBlendedPass.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>
#include <utility>

#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TrailRenderer.h"
#include "platform/render/gl/GlMeshPass.h"
#include "platform/render/gl/GlShaders.h"
#include "platform/render/gl/GlTextureCache.h"

namespace engine::gl {

GlBlendedPass::~GlBlendedPass() {
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (buffer_) glDeleteBuffers(1, &buffer_);
}

bool GlBlendedPass::Build() {
  const bool built = program_.Build("colored", shaders::kColoredVertex, shaders::kColoredFragment);
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &buffer_);
  glBindVertexArray(vao_);
  // The attribute pointers below record the buffer bound here in the vertex array. Upload later
  // resizes the store under the same buffer name, so the layout needs setting only once.
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  const auto stride = static_cast<GLsizei>(sizeof(ColoredVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(ColoredVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(ColoredVertex, color)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(ColoredVertex, uv)));
  glBindVertexArray(0);
  return built;
}

void GlBlendedPass::BuildGeometry(std::vector<BlendedItem>& items, const CameraView& view) {
  vertices_.clear();
  for (BlendedItem& item : items) {
    // Ranges count vertices, not bytes. An item that matches none of the kinds below adds nothing
    // and ends with a count of 0.
    item.first = vertices_.size();
    const Drawable* d = item.drawable;
    if (const auto* line = dynamic_cast<const LineRenderer*>(d)) {
      const auto points = line->WorldPositions();
      AppendRibbon(
          vertices_, points, line->Loop(), view.eye,
          [&](float t) { return line->StartWidth() + (line->EndWidth() - line->StartWidth()) * t; },
          [&](float t) { return Color::Lerp(line->StartColor(), line->EndColor(), t); });
    } else if (const auto* trail = dynamic_cast<const TrailRenderer*>(d)) {
      auto points = trail->DrawPoints();
      // Newest first, so that t = 0 is at the object.
      std::reverse(points.begin(), points.end());
      AppendRibbon(
          vertices_, points, false, view.eye,
          [&](float t) {
            return trail->StartWidth() + (trail->EndWidth() - trail->StartWidth()) * t;
          },
          [&](float t) { return trail->ColorGradient().Evaluate(t); });
    } else if (const auto* ps = dynamic_cast<const ParticleSystem*>(d)) {
      // Far to near within the system too.
      std::vector<std::pair<float, const ParticleSystem::Particle*>> order;
      order.reserve(ps->ParticleCount());
      for (const auto& p : ps->Particles())
        order.emplace_back(glm::dot(ps->ParticleWorldPosition(p) - view.eye, view.forward), &p);
      // The depth is measured along the view direction, not as distance from the eye. With
      // blending on and depth writes off, the nearer particle has to be drawn later.
      std::sort(order.begin(), order.end(),
                [](const auto& a, const auto& b) { return a.first > b.first; });
      for (const auto& [depth, p] : order)
        AppendBillboard(vertices_, ps->ParticleWorldPosition(*p), ps->ParticleSize(*p),
                        ps->ParticleColor(*p), view.right, view.up);
    } else if (const auto* sprite = dynamic_cast<const SpriteRenderer*>(d)) {
      const auto c = sprite->WorldCorners();
      const glm::vec3 corners[4] = {c[0], c[1], c[2], c[3]};
      AppendQuad(vertices_, corners, sprite->GetColor(), sprite->FlipX(), sprite->FlipY());
    }
    item.count = vertices_.size() - item.first;
  }
}

void GlBlendedPass::Upload() {
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  const std::size_t bytes = vertices_.size() * sizeof(ColoredVertex);
  // Growth at least doubles the store, so slowly rising counts seldom reallocate: from 1000 bytes,
  // a need of 1200 gives 2000 and a need of 5000 gives 5000.
  if (bytes > capacity_) {
    capacity_ = std::max(bytes, capacity_ * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
  }
  if (bytes > 0)
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices_.data());
}

void GlBlendedPass::Draw(const GlFrameContext& context, std::vector<BlendedItem>& items,
                         const CameraView& view, const FogState& fog, GlMeshPass& meshes) {
  BuildGeometry(items, view);
  Upload();

  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  // False means that the mesh program is current, which holds at the start because the opaque pass
  // left it so.
  bool coloredBound = false;
  for (const BlendedItem& item : items) {
    if (const auto* mr = item.drawable->AsMeshRenderer()) {
      // The coloured program, and perhaps a sprite's texture, have replaced the mesh program and
      // the shadow map on unit 0; Resume puts both back.
      if (coloredBound) {
        meshes.Resume();
        coloredBound = false;
      }
      glEnable(GL_CULL_FACE);
      meshes.Draw(context, *mr, *item.model);
      continue;
    }
    if (item.count == 0) continue;
    auto& p = program_;
    if (!coloredBound) {
      p.Use();
      p.Set("u_viewProjection", view.viewProjection);
      p.Set("u_texture", 0);
      SetFog(p, fog, view.eye);
      glBindVertexArray(vao_);
      // These flat shapes are drawn from both sides, so culling goes off here and on again before
      // a mesh.
      glDisable(GL_CULL_FACE);
      coloredBound = true;
    }
    const Material& m = item.drawable->EffectiveMaterial();
    p.Set("u_tint", m.GetColor(Material::kBaseColor));
    // 0 stays for whatever is neither a sprite nor uses the Particle shader; sprites get 2, or 3
    // with the gradient shader.
    int mode = 0;
    if (const auto* sprite = dynamic_cast<const SpriteRenderer*>(item.drawable)) {
      mode = m.GetShader() == Shader::SpriteGradient ? 3 : 2;
      p.Set("u_topColor", m.GetColor(Material::kTopColor));
      p.Set("u_bottomColor", m.GetColor(Material::kBottomColor));
      glActiveTexture(GL_TEXTURE0);
      glBindTexture(GL_TEXTURE_2D, context.textures.Get(sprite->GetSprite(), context.frame));
    } else if (m.GetShader() == Shader::Particle) {
      mode = 1;
    }
    p.Set("u_mode", mode);
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(item.first), static_cast<GLsizei>(item.count));
    ++context.stats.drawCalls;
    context.stats.triangles += static_cast<std::int64_t>(item.count / 3);
  }
  // Depth clears obey the depth mask too, so leaving it off would stop a later clear from working.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

}  // namespace engine::gl
