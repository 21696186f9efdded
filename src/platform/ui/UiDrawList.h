#pragma once
// What the canvases draw in one frame, back to front, independent of the back end: triangles in
// screen pixels (y up) in batches that share one texture. The window back end draws it; the
// headless one needs nothing of it, but tests read it there to see what would be drawn.

#include <cstddef>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Color.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Ref.h"

namespace engine {

class Graphic;
struct TextLayout;

struct UiVertex {
  glm::vec2 position{0.0f};  // pixels, y up
  glm::vec2 uv{0.0f};        // v up: 0 at the bottom of the texture
  Color color;
};

struct UiBatch {
  enum class Kind {
    Image,  // the sprite's pixels (white for none) times the vertex colour
    Text,   // the text's glyphs in the vertex colour over its outline in outlineColor
  };
  Kind kind = Kind::Image;
  Sprite sprite;
  std::shared_ptr<const TextLayout> text;
  Color outlineColor = Color::Clear();
  std::size_t first = 0;  // triangles: three vertices each
  std::size_t count = 0;
  Ref<Graphic> source;  // the control that drew it
};

struct UiDrawList {
  std::vector<UiVertex> vertices;
  std::vector<UiBatch> batches;

  void Clear() {
    vertices.clear();
    batches.clear();
  }
};

}  // namespace engine
