/*
 * Serves the renderer's queries without a window; each Draw only resets the frame's counts.
 */
#include "platform/render/NullRenderer.h"

namespace engine {

NullRenderer::NullRenderer(Scene& scene, const ScreenMetrics& screen) : Renderer(scene) {
  SetScreen(screen);
}

void NullRenderer::Draw() {
  Stats() = {};
}

}  // namespace engine
