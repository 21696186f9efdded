/*
 * Keeps drawing inside the game's screen when the drawable is larger than it. Begin starts a
 * frame; Viewport can be called again after another target has changed it.
 */
#include "platform/render/gl/GlScreenArea.h"

#include <epoxy/gl.h>

namespace engine::gl {

GlScreenArea::GlScreenArea(const ScreenMetrics& screen, const glm::ivec2& origin,
                           const glm::ivec2& drawable)
    : screen_(screen),
      origin_(origin),
      drawable_(drawable),
      bars_(drawable.x > screen.width || drawable.y > screen.height) {}

void GlScreenArea::Begin() const {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (bars_) {
    // A scissor box left on would limit this clear and leave old pixels in the bars.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, drawable_.x, drawable_.y);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  Viewport();
}

void GlScreenArea::Viewport() const {
  glViewport(origin_.x, origin_.y, screen_.width, screen_.height);
}

void GlScreenArea::Clear(unsigned buffers) const {
  if (bars_) {
    // glClear ignores the viewport, so the scissor box confines it.
    glScissor(origin_.x, origin_.y, screen_.width, screen_.height);
    glEnable(GL_SCISSOR_TEST);
  }
  glClear(buffers);
  if (bars_) glDisable(GL_SCISSOR_TEST);
}

}  // namespace engine::gl
