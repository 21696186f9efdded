/*
 * Turns world boxes and label corners into screen rectangles. For players and trampolines, the
 * drawn bounds of each active component go through the cameras in the renderer's order until one
 * gives a visible area. Labels skip the cameras and use their own UI placement.
 */
#include "app/ScreenRects.h"

#include <algorithm>
#include <optional>

#include "gameplay/PlayerStateBehaviour.h"
#include "gameplay/TrampolineBase.h"
#include "platform/render/Bounds.h"
#include "platform/render/Camera.h"
#include "platform/render/Drawable.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Scene.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"

namespace {

std::optional<engine::UiRect> Projected(const engine::Bounds& b, const engine::Renderer& renderer,
                                        const std::vector<engine::Camera*>& cameras, float aspect) {
  const glm::vec2 screen(static_cast<float>(renderer.ScreenWidth()),
                         static_cast<float>(renderer.ScreenHeight()));
  for (const engine::Camera* camera : cameras) {
    if (!camera->Sees(b, aspect)) continue;
    // The box starts inside out, so the first corner sets both ends. If no corner lies in front of
    // the camera, clamping leaves min at the screen size and max at zero, which fails the test
    // below.
    engine::UiRect r{glm::vec2(1e30f), glm::vec2(-1e30f)};
    for (int i = 0; i < 8; ++i) {
      const glm::vec3 corner((i & 1) ? b.max.x : b.min.x, (i & 2) ? b.max.y : b.min.y,
                             (i & 4) ? b.max.z : b.min.z);
      const glm::vec3 p = renderer.WorldToScreenPoint(*camera, corner);
      if (p.z <= 0) continue;  // behind the camera: the visible corners give the extent
      r.min = glm::min(r.min, glm::vec2(p));
      r.max = glm::max(r.max, glm::vec2(p));
    }
    r.min = glm::clamp(r.min, glm::vec2(0.0f), screen);
    r.max = glm::clamp(r.max, glm::vec2(0.0f), screen);
    // Clamping squashes a box beyond an edge to no width: on a screen 1080 wide, 1100 to 1200
    // becomes 1080 to 1080, and the next camera is tried.
    if (r.min.x < r.max.x && r.min.y < r.max.y) return r;
  }
  return std::nullopt;
}

template <class Kind>
std::vector<engine::UiRect> RectsOf(const engine::Scene& scene, const engine::Renderer& renderer) {
  const std::vector<engine::Camera*> cameras = renderer.Cameras();
  const float aspect = renderer.Screen().Aspect();
  std::vector<engine::UiRect> rects;
  for (const Kind* thing : scene.FindAll<Kind>()) {
    if (!thing->IsActiveAndEnabled()) continue;
    const engine::Bounds bounds = engine::Drawable::DrawnBounds(thing->Object());
    // Something that draws nothing has no extent to project, so it adds no rectangle.
    if (bounds.IsEmpty()) continue;
    if (const auto r = Projected(bounds, renderer, cameras, aspect)) rects.push_back(*r);
  }
  return rects;
}

}  // namespace

engine::UiRect ScreenRects::OfLabel(const engine::TextLabel& label) {
  const engine::UiPlacement placement = engine::RectTransform::PlacementOf(label.Object());
  const engine::UiRect& r = placement.rect;
  engine::UiRect bounds{glm::vec2(1e30f), glm::vec2(-1e30f)};
  // A turned label needs all four corners: a square at 45 degrees gets a box about 1.41 times its
  // side.
  for (const glm::vec2 corner :
       {r.min, glm::vec2(r.max.x, r.min.y), r.max, glm::vec2(r.min.x, r.max.y)}) {
    const glm::vec2 p = placement.ToScreen(corner);
    bounds.min = glm::min(bounds.min, p);
    bounds.max = glm::max(bounds.max, p);
  }
  return bounds;
}

ScreenRects ScreenRects::Of(const engine::Scene& scene,
                            const std::vector<const engine::TextLabel*>& shown) {
  ScreenRects rects;
  const engine::Renderer* renderer = engine::Renderer::Of(scene);
  if (!renderer) return rects;
  for (const engine::TextLabel* label : shown)
    rects.labels.push_back({label->Text(), OfLabel(*label)});
  rects.players = RectsOf<PlayerStateBehaviour>(scene, *renderer);
  rects.trampolines = RectsOf<TrampolineBase>(scene, *renderer);
  return rects;
}
