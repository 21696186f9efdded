/*
 * Copies a draw list's vertices into one streaming buffer, then draws its batches in list order,
 * so later ones blend over earlier ones. A batch takes its texture either from the sprite cache or
 * from the texts rasterized here, which are keyed by layout and stamped with the frame they were
 * drawn in. Sweep uses those stamps to free old texts. Build has to succeed before Draw does
 * anything.
 */
#include "platform/render/gl/GlUiPass.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>

#include "platform/render/Renderer.h"
#include "platform/render/gl/GlTextureCache.h"
#include "platform/ui/FontLibrary.h"

namespace engine::gl {
namespace {

// Positions are pixels from the bottom-left corner, mapped to clip space: on a screen 800 wide, x
// = 0 gives -1, 400 gives 0 and 800 gives 1.
const char* const kVertex = R"(#version 330 core
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform vec2 u_screen;
out vec2 v_uv;
out vec4 v_color;
void main() {
  v_uv = a_uv;
  v_color = a_color;
  gl_Position = vec4(a_position / u_screen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Text: red is the glyphs' coverage, green the outline's; the glyphs go over the outline.
const char* const kFragment = R"(#version 330 core
in vec2 v_uv;
in vec4 v_color;
uniform int u_text;
uniform vec4 u_outline;
uniform sampler2D u_texture;
out vec4 o_color;
void main() {
  vec4 t = texture(u_texture, v_uv);
  if (u_text == 0) {
    o_color = v_color * t;
  } else {
    float fill = t.r * v_color.a;
    float outline = t.g * u_outline.a * (1.0 - fill);
    float alpha = fill + outline;
    if (alpha < 0.004) discard;
    o_color = vec4((v_color.rgb * fill + u_outline.rgb * outline) / alpha, alpha);
  }
}
)";

}  // namespace

GlUiPass::~GlUiPass() {
  for (auto& [key, entry] : texts_) {
    if (entry.texture) glDeleteTextures(1, &entry.texture);
  }
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (buffer_) glDeleteBuffers(1, &buffer_);
}

bool GlUiPass::Build() {
  if (!program_.Build("ui", kVertex, kFragment)) return false;
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &buffer_);
  glBindVertexArray(vao_);
  // Must be bound before the attribute pointers are set, as each pointer records the buffer bound
  // at that moment. Draw may later resize the storage under the same buffer name without setting
  // them again.
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  const auto stride = static_cast<GLsizei>(sizeof(UiVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(UiVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(UiVertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(UiVertex, color)));
  glBindVertexArray(0);
  return true;
}

unsigned GlUiPass::TextTexture(const TextLayout& layout, FontLibrary& fonts, std::uint64_t frame) {
  // The entry is added even when rasterizing yields no pixels. Its texture then stays 0, and later
  // frames return that at once instead of rasterizing the text again.
  auto [it, added] = texts_.try_emplace(layout.key);
  TextEntry& entry = it->second;
  // Stamped on hits as well as on the first call, so a text still being drawn is not swept.
  entry.lastUsedFrame = frame;
  if (!added) return entry.texture;
  Image pixels = fonts.Rasterize(layout);
  if (pixels.Empty()) return 0;
  pixels.FlipRows();  // texture rows run upwards
  glGenTextures(1, &entry.texture);
  glBindTexture(GL_TEXTURE_2D, entry.texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, pixels.Width(), pixels.Height(), 0, GL_RGBA,
               GL_UNSIGNED_BYTE, pixels.Bytes().data());
  // Drawn at its own size (on whole pixels when upright): no mipmaps needed.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return entry.texture;
}

void GlUiPass::Draw(const UiDrawList& list, const ScreenMetrics& screen, const glm::ivec2& origin,
                    GlTextureCache& sprites, FontLibrary& fonts, std::uint64_t frame,
                    RenderStats& stats) {
  if (list.batches.empty() || !program_.Ready()) return;
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  const std::size_t bytes = list.vertices.size() * sizeof(UiVertex);
  // Grows at least twofold, so slowly growing lists don't reallocate every frame: from 1000 bytes,
  // a need of 1200 gives 2000 and a need of 5000 gives 5000. It never shrinks.
  if (bytes > capacity_) {
    capacity_ = std::max(bytes, capacity_ * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), list.vertices.data());

  glViewport(origin.x, origin.y, screen.width, screen.height);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // The shader's text branch divides its colour by alpha because this blend multiplies by alpha
  // again. Half-covered fill over a full, opaque outline gives 0.5 + 1 * (1 - 0.5), an alpha of 1.
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  program_.Use();
  program_.Set("u_screen",
               glm::vec2(static_cast<float>(screen.width), static_cast<float>(screen.height)));
  program_.Set("u_texture", 0);
  // Chosen before the loop because TextTexture and the sprite cache bind to the active unit while
  // uploading, and u_texture reads unit 0.
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(vao_);
  for (const UiBatch& batch : list.batches) {
    if (batch.count == 0) continue;
    unsigned texture = 0;
    if (batch.kind == UiBatch::Kind::Text) {
      if (!batch.text) continue;
      texture = TextTexture(*batch.text, fonts, frame);
      if (!texture) continue;
      program_.Set("u_text", 1);
      program_.Set("u_outline", batch.outlineColor);
    } else {
      // A batch without a sprite gets the white texel, and multiplying by it leaves the plain
      // vertex colour.
      texture = sprites.Get(batch.sprite, frame);
      program_.Set("u_text", 0);
    }
    // Bound for each batch, after the look-up, since an upload there changes the binding.
    glBindTexture(GL_TEXTURE_2D, texture);
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(batch.first), static_cast<GLsizei>(batch.count));
    ++stats.drawCalls;
    stats.triangles += static_cast<std::int64_t>(batch.count / 3);
  }
  glBindVertexArray(0);
  glDisable(GL_BLEND);
  // Depth writes go back on because glClear obeys the mask too: left off, a later depth clear
  // would do nothing. Depth test and face culling stay off on return.
  glDepthMask(GL_TRUE);
}

void GlUiPass::Sweep(std::uint64_t frame, std::uint64_t unusedFrames) {
  for (auto it = texts_.begin(); it != texts_.end();) {
    // Entries with texture 0 age out as well, after which the same text is rasterized anew if
    // drawn.
    if (frame - it->second.lastUsedFrame > unusedFrames) {
      if (it->second.texture) glDeleteTextures(1, &it->second.texture);
      it = texts_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine::gl
