/*
 * Draws text quads standing in the world, turned towards whichever camera is drawing. Upload sends
 * the batch's vertices and the changed atlas pages to GL once, and Draw then reuses them for each
 * camera, changing only uniforms. The entries of pages_ match the atlas's pages by index, and
 * their version numbers tell which ones are out of date. Build has to succeed first; until then
 * both calls return without doing anything.
 */
#include "platform/render/gl/GlWorldTextPass.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/render/Renderer.h"
#include "platform/render/WorldTextAtlas.h"
#include "platform/render/WorldTextBatch.h"

namespace engine::gl {
namespace {

// A quad's corners are an anchor plus an offset along the camera's right and up axes, so the same
// vertices face any camera without being rebuilt. The finished world position is passed on because
// the fog is measured from it.
const char* const kWorldTextVertex = R"(#version 330 core
layout(location = 0) in vec3 a_anchor;
layout(location = 1) in vec2 a_offset;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
layout(location = 4) in vec4 a_outline;
uniform mat4 u_viewProjection;
uniform vec3 u_right;
uniform vec3 u_up;
out vec2 v_uv;
out vec4 v_color;
out vec4 v_outline;
out vec3 v_world;
void main() {
  v_uv = a_uv;
  v_color = a_color;
  v_outline = a_outline;
  vec3 world = a_anchor + u_right * a_offset.x + u_up * a_offset.y;
  v_world = world;
  gl_Position = u_viewProjection * vec4(world, 1.0);
}
)";

// As the screen controls' text: red is the glyphs' coverage, green the outline's; fogged as the
// scene around it.
const char* const kWorldTextFragment = R"(#version 330 core
in vec2 v_uv;
in vec4 v_color;
in vec4 v_outline;
in vec3 v_world;
uniform sampler2D u_texture;
uniform int u_fogMode;  // 0 none, 1 linear, 2 exponential, 3 exponential squared
uniform vec4 u_fogColor;
uniform vec3 u_fogParams;  // start, end, density
uniform vec3 u_cameraPosition;
out vec4 o_color;
float Fog(float distance) {
  if (u_fogMode == 1) return clamp((distance - u_fogParams.x) / max(u_fogParams.y - u_fogParams.x, 1e-4), 0.0, 1.0);
  if (u_fogMode == 2) return 1.0 - exp(-u_fogParams.z * distance);
  if (u_fogMode == 3) { float d = u_fogParams.z * distance; return 1.0 - exp(-d * d); }
  return 0.0;
}
void main() {
  vec4 t = texture(u_texture, v_uv);
  float fill = t.r * v_color.a;
  float outline = t.g * v_outline.a * (1.0 - fill);
  float alpha = fill + outline;
  if (alpha < 0.004) discard;
  vec3 color = (v_color.rgb * fill + v_outline.rgb * outline) / alpha;
  o_color = vec4(mix(color, u_fogColor.rgb, Fog(distance(v_world, u_cameraPosition))), alpha);
}
)";

}  // namespace

GlWorldTextPass::~GlWorldTextPass() {
  for (const PageTexture& page : pages_)
    if (page.texture) glDeleteTextures(1, &page.texture);
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (buffer_) glDeleteBuffers(1, &buffer_);
}

bool GlWorldTextPass::Build() {
  if (!program_.Build("world text", kWorldTextVertex, kWorldTextFragment)) return false;
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &buffer_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  const auto stride = static_cast<GLsizei>(sizeof(WorldTextVertex));
  // Each call records the buffer bound above together with the offset, so the binding has to come
  // first. The indices must match the layout locations in the vertex shader.
  const auto attribute = [&](GLuint index, GLint size, std::size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offset));
  };
  attribute(0, 3, offsetof(WorldTextVertex, anchor));
  attribute(1, 2, offsetof(WorldTextVertex, offset));
  attribute(2, 2, offsetof(WorldTextVertex, uv));
  attribute(3, 4, offsetof(WorldTextVertex, color));
  attribute(4, 4, offsetof(WorldTextVertex, outline));
  glBindVertexArray(0);
  return true;
}

void GlWorldTextPass::Upload(WorldTextBatch& batch) {
  // Leaving here also skips atlas.Uploaded(), so the atlas is not told that changes went up when
  // none did.
  if (!program_.Ready() || batch.Draws().empty()) return;
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  const std::size_t bytes = batch.Vertices().size() * sizeof(WorldTextVertex);
  // Doubling keeps reallocations rare as the amount of text creeps up: from 4000 bytes, a need of
  // 4100 gives 8000. New storage starts undefined, and the call below fills the part that is
  // drawn.
  if (bytes > capacity_) {
    capacity_ = std::max(bytes, capacity_ * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), batch.Vertices().data());

  WorldTextAtlas& atlas = batch.Atlas();
  const auto& atlasPages = atlas.Pages();
  // Only ever grows, so textures already made keep their index and are reused.
  if (pages_.size() < atlasPages.size()) pages_.resize(atlasPages.size());
  constexpr int kSize = WorldTextAtlas::kPageSize;
  for (std::size_t i = 0; i < atlasPages.size(); ++i) {
    PageTexture& page = pages_[i];
    const WorldTextAtlas::Page& changed = atlasPages[i];
    // The texture is checked as well as the version: a new entry starts at version 0, and a page
    // that also stood at 0 would otherwise never get a texture.
    if (page.texture && page.version == changed.version) continue;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (!page.texture) {
      glGenTextures(1, &page.texture);
      glBindTexture(GL_TEXTURE_2D, page.texture);
      // Passing no pixels only reserves the storage; its contents are undefined until the steps
      // below write them.
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kSize, kSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    } else {
      glBindTexture(GL_TEXTURE_2D, page.texture);
    }
    // Clearing comes before the added pictures are copied in; the other way round it would wipe
    // them.
    if (changed.blank) {
      // Cleared in bands, so no page-sized block of zeros is ever held.
      constexpr int kBand = 64;
      // One band of four-byte texels, used again for each step. A page 1024 wide would need 256 KB
      // here rather than 4 MB, in 16 steps. The page size must be a multiple of 64, or the last
      // band would run past the texture's edge and GL would reject it.
      const std::vector<std::uint8_t> zeros(static_cast<std::size_t>(kSize) * kBand * 4, 0);
      for (int y = 0; y < kSize; y += kBand)
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, y, kSize, kBand, GL_RGBA, GL_UNSIGNED_BYTE,
                        zeros.data());
    }
    // Rows go up as they are: v = 0 is the page's top row.
    for (const WorldTextAtlas::Placed& placed : changed.added)
      glTexSubImage2D(GL_TEXTURE_2D, 0, placed.origin.x, placed.origin.y, placed.picture.Width(),
                      placed.picture.Height(), GL_RGBA, GL_UNSIGNED_BYTE,
                      placed.picture.Bytes().data());
    // Far labels are drawn much smaller than their pictures.
    glGenerateMipmap(GL_TEXTURE_2D);
    // Recorded once the pixels and mipmaps are in place, so the next call skips this page until
    // its version changes.
    page.version = changed.version;
  }
  // Comes after the loop, when every page's texture has caught up with the atlas and the lists of
  // added pictures have been read.
  atlas.Uploaded();
}

void GlWorldTextPass::Draw(const WorldTextBatch& batch, const CameraView& view, const FogState& fog,
                           RenderStats& stats) {
  // The draws' first and count index the vertices that Upload put in the buffer, so this must be
  // the same batch, unchanged since that call.
  if (!program_.Ready() || batch.Draws().empty()) return;
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // Quads are hidden by nearer scene depth but write none themselves. Their transparent parts
  // would otherwise cut holes in texts drawn later behind them.
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  program_.Use();
  program_.Set("u_viewProjection", view.viewProjection);
  program_.Set("u_right", view.right);
  program_.Set("u_up", view.up);
  program_.Set("u_texture", 0);
  // Fog is measured from the eye to each fragment: with linear fog from 10 to 50, text 30 away is
  // mixed half and half with the fog colour. Alpha is left as it is.
  SetFog(program_, fog, view.eye);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(vao_);
  for (const WorldTextDraw& draw : batch.Draws()) {
    // Skips draws whose page has no texture, which also keeps the index within pages_.
    if (draw.page >= pages_.size() || !pages_[draw.page].texture) continue;
    glBindTexture(GL_TEXTURE_2D, pages_[draw.page].texture);
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(draw.first), static_cast<GLsizei>(draw.count));
    ++stats.drawCalls;
    stats.triangles += static_cast<std::int64_t>(draw.count / 3);
  }
  glBindVertexArray(0);
  // A depth clear obeys this mask, so leaving it off would make the next one do nothing.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

}  // namespace engine::gl
