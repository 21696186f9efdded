#pragma once
// The window back end: OpenGL 3.3 core. Needs the window's GL context current for its whole life
// (create it after the window, and destroy the scene before the window).
//
// A frame: the main light's shadow map (when the shadow switch is on), then per camera in depth
// order: opaque meshes, then everything see-through far to near (sorting order first); last the
// screen controls of the canvases, over everything.

#include <memory>

#include <glm/glm.hpp>

#include "platform/render/Renderer.h"

namespace engine {

class GlRenderer final : public Renderer {
 public:
  explicit GlRenderer(Scene& scene, const ScreenMetrics& screen = {});
  ~GlRenderer() override;

  // Where the screen (Screen(), the picture the game sees) sits in the window's drawable, in
  // pixels from its bottom-left corner; the rest of the drawable is drawn black. By default the
  // screen is the whole drawable.
  void SetDrawableArea(const glm::ivec2& drawableSize, const glm::ivec2& origin);

  // False when the shaders did not build (logged); such a renderer draws nothing.
  bool Ready() const;
  bool Draws() const override { return true; }
  void Draw() override;
  // The screen's part of the back buffer as drawn by the last Draw, before the window shows it.
  bool ReadPixels(Image& out) override;

  // Wall and calling-thread CPU seconds the last Draw took (our own code and the GL calls made).
  struct DrawTime {
    double wall = 0;
    double cpu = 0;
  };
  DrawTime LastDrawTime() const { return lastDrawTime_; }

 private:
  void DrawFrame();
  void DrawOverlay();
  DrawTime lastDrawTime_;
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
