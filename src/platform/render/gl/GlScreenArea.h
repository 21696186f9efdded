#pragma once
// Where the game's screen sits in the window's drawable: the rest of the drawable (the bars) is
// black, and the frame's viewport and clears keep to the screen.

#include <glm/glm.hpp>

#include "platform/render/ScreenMetrics.h"

namespace engine::gl {

class GlScreenArea {
 public:
  // origin: the screen's bottom-left corner in the drawable, in pixels.
  GlScreenArea(const ScreenMetrics& screen, const glm::ivec2& origin, const glm::ivec2& drawable);

  // Binds the window's framebuffer, blacks out the bars and sets the screen's viewport.
  void Begin() const;
  void Viewport() const;
  // Clears the given buffers (GL bits) of the screen only: a clear touches the whole drawable.
  void Clear(unsigned buffers) const;

 private:
  ScreenMetrics screen_;
  glm::ivec2 origin_;
  glm::ivec2 drawable_;
  bool bars_;
};

}  // namespace engine::gl
