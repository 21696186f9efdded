#pragma once
// Draws the canvases' draw list over the frame: textured triangles in screen pixels, blended,
// with no depth. Text is drawn from one texture per distinct laid-out text, made by the font
// library and kept while it is drawn. Needs a current GL context for its whole life.

#include <cstdint>
#include <unordered_map>

#include "platform/render/ScreenMetrics.h"
#include "platform/render/gl/GlProgram.h"
#include "platform/ui/UiDrawList.h"

namespace engine {
class FontLibrary;
struct RenderStats;
}  // namespace engine

namespace engine::gl {

class GlTextureCache;

class GlUiPass {
 public:
  GlUiPass() = default;
  GlUiPass(const GlUiPass&) = delete;
  GlUiPass& operator=(const GlUiPass&) = delete;
  ~GlUiPass();

  bool Build();
  // origin: where the screen sits in the drawable, in pixels from its bottom-left corner.
  void Draw(const UiDrawList& list, const ScreenMetrics& screen, const glm::ivec2& origin,
            GlTextureCache& sprites, FontLibrary& fonts, std::uint64_t frame, RenderStats& stats);
  // Frees text textures not drawn for more than the given number of frames.
  void Sweep(std::uint64_t frame, std::uint64_t unusedFrames);

 private:
  struct TextEntry {
    unsigned texture = 0;  // 0: nothing to draw
    std::uint64_t lastUsedFrame = 0;
  };
  unsigned TextTexture(const TextLayout& layout, FontLibrary& fonts, std::uint64_t frame);

  GlProgram program_;
  unsigned vao_ = 0;
  unsigned buffer_ = 0;
  std::size_t capacity_ = 0;
  std::unordered_map<std::uint64_t, TextEntry> texts_;
};

}  // namespace engine::gl
