#pragma once
// The headless back end: draws nothing, answers every query as the window back end does.

#include "platform/render/Renderer.h"

namespace engine {

class NullRenderer final : public Renderer {
 public:
  explicit NullRenderer(Scene& scene, const ScreenMetrics& screen = {});
  bool Draws() const override { return false; }
  void Draw() override;
};

}  // namespace engine
