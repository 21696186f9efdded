#pragma once
// The drawing system of a scene. Two back ends: GlRenderer (OpenGL in a window) and NullRenderer
// (headless: draws nothing). Both answer every query the same way, from the same screen.
//
// Draw() runs at step 6 of the frame (see Scene.h). Per-frame state of the things drawn
// (particles, trails) is advanced by their own components, so it is the same in both back ends.

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Image.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/ScreenMetrics.h"
#include "platform/scene/Scene.h"

namespace engine {

class Camera;
class Drawable;
class DirectionalLight;

struct RenderStats {
  int drawCalls = 0;
  std::int64_t triangles = 0;
  int culled = 0;         // drawables outside every camera's view
  int shadowCasters = 0;  // meshes drawn into the shadow map (0 when it was kept from before)
  std::int64_t shadowTriangles = 0;
  int shadowSceneryDrawn = 0;  // 1 when the map of the shadow casters at rest was drawn again
};

class Renderer : public SceneSystem {
 public:
  explicit Renderer(Scene& scene) : scene_(&scene) {}

  // The renderer of a scene; none when it was not given one.
  static Renderer* Of(const Scene& scene) { return scene.GetSystem<Renderer>(); }

  RenderSettings& Settings() { return settings_; }
  const RenderSettings& Settings() const { return settings_; }
  // The global switch that lets the main light cast shadows.
  bool ShadowsEnabled() const { return settings_.shadows; }
  void SetShadowsEnabled(bool enabled) { settings_.shadows = enabled; }

  // The drawing surface; the window runner keeps it up to date, headless it stays as set.
  const ScreenMetrics& Screen() const { return screen_; }
  void SetScreen(const ScreenMetrics& screen);
  int ScreenWidth() const { return screen_.width; }
  int ScreenHeight() const { return screen_.height; }
  float Dpi() const { return screen_.dpi; }

  // See Camera::WorldToScreenPoint: pixels with y up, z the distance in front of the camera.
  glm::vec3 WorldToScreenPoint(const Camera& camera, const glm::vec3& world) const;
  // Drawn by the camera: both enabled and active, and the drawable's bounds in the view.
  bool IsVisible(const Drawable& drawable, const Camera& camera) const;
  // Seen by any enabled camera.
  bool IsVisible(const Drawable& drawable) const;

  // Active and enabled cameras in drawing order (depth, then creation).
  std::vector<Camera*> Cameras() const;
  // The first of them; none when there is no camera.
  Camera* MainCamera() const;
  // The light that casts shadows: the first active and enabled directional light.
  DirectionalLight* MainLight() const;

  // True for a back end that puts pixels on a screen.
  virtual bool Draws() const = 0;
  // The picture of the frame just drawn (rows from the top); false when there is none.
  virtual bool ReadPixels(Image& /*out*/) { return false; }
  const RenderStats& LastFrameStats() const { return stats_; }

 protected:
  Scene& GetScene() const { return *scene_; }
  RenderStats& Stats() { return stats_; }

 private:
  Scene* scene_;  // owns this system
  RenderSettings settings_;
  ScreenMetrics screen_;
  RenderStats stats_;
};

}  // namespace engine
