/*
 * Answers what a scene's cameras see and which camera and light lead, for every back end. Cameras
 * supplies the ordered list that MainCamera and the all-camera visibility test build on, and the
 * screen set by SetScreen feeds projection and aspect ratio.
 */
#include "platform/render/Renderer.h"

#include <algorithm>

#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/DirectionalLight.h"
#include "platform/render/Drawable.h"

namespace engine {

void Renderer::SetScreen(const ScreenMetrics& screen) {
  ScreenMetrics s = screen;
  // A size below one pixel keeps the previous width and height, yet the new dpi is still taken.
  if (s.width < 1 || s.height < 1) {
    LogWarning("screen size {}x{} ignored", s.width, s.height);
    s.width = screen_.width;
    s.height = screen_.height;
  }
  s.dpi = SaneDpi(s.dpi);
  screen_ = s;
}

glm::vec3 Renderer::WorldToScreenPoint(const Camera& camera, const glm::vec3& world) const {
  return camera.WorldToScreenPoint(world, screen_);
}

bool Renderer::IsVisible(const Drawable& drawable, const Camera& camera) const {
  if (!drawable.IsActiveAndEnabled() || !camera.IsActiveAndEnabled()) return false;
  // Objects waiting to be destroyed already count as unseen.
  if (drawable.PendingDestroy()) return false;
  return camera.Sees(drawable.WorldBounds(), screen_.Aspect());
}

bool Renderer::IsVisible(const Drawable& drawable) const {
  for (const Camera* camera : Cameras()) {
    if (IsVisible(drawable, *camera)) return true;
  }
  return false;
}

std::vector<Camera*> Renderer::Cameras() const {
  std::vector<Camera*> cameras = scene_->Registry<Camera>().InHierarchyOrder();
  std::erase_if(cameras, [](const Camera* c) { return c->PendingDestroy(); });
  // The stable sort keeps hierarchy order among cameras of equal depth, so the front one,
  // MainCamera, has the lowest depth.
  std::stable_sort(cameras.begin(), cameras.end(),
                   [](const Camera* a, const Camera* b) { return a->Depth() < b->Depth(); });
  return cameras;
}

Camera* Renderer::MainCamera() const {
  const auto cameras = Cameras();
  return cameras.empty() ? nullptr : cameras.front();
}

DirectionalLight* Renderer::MainLight() const {
  const auto& lights = scene_->Registry<DirectionalLight>().Items();
  // With a single light the order can't matter, so the ordered list is skipped.
  if (lights.size() == 1) return lights.front()->PendingDestroy() ? nullptr : lights.front();
  for (DirectionalLight* light : scene_->Registry<DirectionalLight>().InHierarchyOrder()) {
    if (!light->PendingDestroy()) return light;
  }
  return nullptr;
}

}  // namespace engine
