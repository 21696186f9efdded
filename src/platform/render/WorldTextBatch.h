#pragma once
// The world texts of a frame as one vertex list: each text a camera-facing quad around its
// anchor, cut from the atlas of laid-out texts, with one draw per atlas page whatever the number
// of texts or fonts. The text is laid out and rasterized by the screen controls' font library, so
// a world text and a screen label of the same style are the same glyphs. The quads' corners are
// offsets along the camera's right and up, applied by the back end, so one list serves every
// camera of the frame.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Color.h"
#include "platform/render/WorldTextAtlas.h"
#include "platform/ui/TextLayout.h"

namespace engine {

class FontLibrary;
class WorldText;

struct WorldTextVertex {
  glm::vec3 anchor{0.0f};  // the text's centre, world space
  glm::vec2 offset{0.0f};  // metres along the camera's right and up
  glm::vec2 uv{0.0f};      // on the atlas page, v down from its top row
  Color color;             // the glyphs'
  Color outline;           // the outline's
};

// Triangles (three vertices each) drawn from one atlas page.
struct WorldTextDraw {
  std::size_t page = 0;
  std::size_t first = 0;
  std::size_t count = 0;
};

class WorldTextBatch {
 public:
  // The pixel size texts are rasterized at, whatever their size in the world.
  static constexpr int kPixelSize = 64;

  // Rebuilds the list from the texts that show (the others are passed over).
  void Build(std::span<const WorldText* const> texts, FontLibrary& fonts, std::uint64_t frame);

  static TextStyle StyleOf(const WorldText& text);

  const std::vector<WorldTextVertex>& Vertices() const { return vertices_; }
  const std::vector<WorldTextDraw>& Draws() const { return draws_; }
  const WorldTextAtlas& Atlas() const { return atlas_; }
  WorldTextAtlas& Atlas() { return atlas_; }

 private:
  struct CachedLayout {
    TextLayout layout;
    std::uint64_t lastUsed = 0;
  };
  const TextLayout& LayoutOf(const WorldText& text, FontLibrary& fonts, std::uint64_t frame);
  // False when the atlas had no room for one of them.
  bool Gather(std::span<const WorldText* const> texts, FontLibrary& fonts, std::uint64_t frame,
              bool lastTry);

  WorldTextAtlas atlas_;
  std::unordered_map<std::string, CachedLayout> layouts_;
  // Texts whose picture is larger than a page: never drawn, not rasterized again.
  std::unordered_set<std::uint64_t> tooLarge_;
  std::vector<std::vector<WorldTextVertex>> perPage_;
  std::vector<WorldTextVertex> vertices_;
  std::vector<WorldTextDraw> draws_;
  bool reportedFull_ = false;
};

}  // namespace engine
