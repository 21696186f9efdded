/*
 * Scales a tree of controls to the screen, lays it out, draws it and finds what lies under a
 * point. RootPlacement starts each pass with the canvas scale, and the walks derive every object's
 * placement from its parent's on the way down. UpdateLayout has to run before drawing or
 * raycasting for these to see current rectangles. Drawing and raycasting visit objects in the same
 * order, so reversing the hits puts the top-most first, and both do nothing on a canvas that is
 * inactive or below another one.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/log/Log.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/GroupAlpha.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace engine {
namespace {

// Visits the active objects from the root down, in drawing order, with where each one is.
template <class Visit>
void Walk(SceneObject& object, const UiPlacement& parent, Visit&& visit) {
  if (!object.ActiveSelf()) return;
  const UiPlacement placement = RectTransform::PlaceIn(object, parent);
  visit(object, placement);
  for (std::size_t i = 0; i < object.ChildCount(); ++i)
    Walk(object.Child(i), placement, visit);
}

// The product of the object's fading groups.
float GroupOpacityOf(const SceneObject& object) {
  // Several groups on one object multiply: alphas 0.5 and 0.5 give 0.25. Without a group the
  // result stays 1.
  float opacity = 1.0f;
  for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
    const Component& component = object.ComponentAt(i);
    if (!component.Enabled()) continue;
    const auto* group = dynamic_cast<const GroupAlpha*>(&component);
    if (!group) continue;
    // A group whose alpha is not a number (bad clip data) fades nothing.
    const float alpha = group->GroupOpacity();
    if (!std::isnan(alpha)) opacity *= std::clamp(alpha, 0.0f, 1.0f);
  }
  return opacity;
}

// Walk for drawing: carries the fading groups' alpha down and skips branches faded out.
template <class Visit>
void WalkFaded(SceneObject& object, const UiPlacement& parent, float parentOpacity, Visit&& visit) {
  if (!object.ActiveSelf()) return;
  const float opacity = parentOpacity * GroupOpacityOf(object);
  // Opacity is only ever multiplied by values in 0..1 on the way down, so nothing below could show
  // again.
  if (opacity <= 0.0f) return;
  const UiPlacement placement = RectTransform::PlaceIn(object, parent);
  visit(object, placement, opacity);
  for (std::size_t i = 0; i < object.ChildCount(); ++i)
    WalkFaded(object.Child(i), placement, opacity, visit);
}

}  // namespace

void Canvas::SetReferenceResolution(const glm::vec2& resolution) {
  // The comparison is negated so that NaN, which fails every comparison, is refused too.
  // ScaleFactor divides by both sides, hence neither may be zero.
  if (!(resolution.x > 0 && resolution.y > 0) || !std::isfinite(resolution.x) ||
      !std::isfinite(resolution.y)) {
    LogWarning("canvas '{}': reference resolution {}x{} ignored", Name(), resolution.x,
               resolution.y);
    return;
  }
  reference_ = resolution;
}

void Canvas::SetMatchWidthOrHeight(float match) {
  // NaN would pass through clamp, so it is caught first; infinity also ends at 0, not at 1.
  match_ = std::isfinite(match) ? std::clamp(match, 0.0f, 1.0f) : 0.0f;
}

ScreenMetrics Canvas::Screen() const {
  if (const Renderer* renderer = Renderer::Of(GetScene())) return renderer->Screen();
  return {};
}

float Canvas::ScaleFactor() const {
  const ScreenMetrics s = Screen();
  const float logWidth = std::log2(static_cast<float>(s.width) / reference_.x);
  const float logHeight = std::log2(static_cast<float>(s.height) / reference_.y);
  // Blending logarithms makes opposite ratios cancel out: with a width ratio of 2, a height ratio
  // of 0.5 and match 0.5, the logs 1 and -1 blend to 0 and the scale is 1, where a plain average
  // would give 1.25.
  return std::exp2(logWidth + (logHeight - logWidth) * match_);
}

glm::vec2 Canvas::Size() const {
  const ScreenMetrics s = Screen();
  return glm::vec2(static_cast<float>(s.width), static_cast<float>(s.height)) / ScaleFactor();
}

bool Canvas::IsRoot() const {
  for (const SceneObject* o = Object().Parent(); o; o = o->Parent()) {
    if (o->GetComponent<Canvas>()) return false;
  }
  return true;
}

UiPlacement Canvas::RootPlacement() const {
  const float scale = ScaleFactor();
  UiPlacement p;
  // Only a scale and no offset, as the canvas origin is the screen's own corner.
  p.toScreen = glm::mat3(scale, 0, 0, 0, scale, 0, 0, 0, 1);
  p.rect = {glm::vec2(0.0f), Size()};
  return p;
}

void Canvas::UpdateLayout() {
  if (!IsActiveAndEnabled()) return;
  // The active groups below, parents first, so each is placed after those above it have
  // arranged it; a canvas below another one leaves its groups to the root canvas.
  std::vector<LayoutGroup*> groups;
  for (LayoutGroup* group : GetScene().Registry<LayoutGroup>().Items()) {
    const SceneObject& at = group->Object();
    if (&at == &Object() || at.IsDescendantOf(Object())) groups.push_back(group);
  }
  if (groups.empty()) return;
  if (!IsRoot()) {
    Walk(Object(), RootPlacement(), [](SceneObject& object, const UiPlacement& placement) {
      for (LayoutGroup* group : object.GetComponents<LayoutGroup>()) {
        if (group->Enabled()) group->Arrange(placement.rect);
      }
    });
    return;
  }
  ComponentRegistry<LayoutGroup>::SortInHierarchyOrder(groups);
  // Placements are asked for one at a time inside the loop, because arranging a group can move the
  // groups below it.
  for (LayoutGroup* group : groups)
    group->Arrange(RectTransform::PlacementOf(group->Object()).rect);
}

void Canvas::AppendDrawing(UiDrawList& out) {
  if (!IsActiveAndEnabled() || !IsRoot()) return;
  const float scale = ScaleFactor();
  WalkFaded(Object(), RootPlacement(), 1.0f,
            [&](SceneObject& object, const UiPlacement& placement, float opacity) {
              for (Graphic* graphic : object.GetComponents<Graphic>()) {
                if (!graphic->Enabled()) continue;
                // The sizes before the call mark where this graphic's own output starts, so that
                // the source and the fade touch nothing appended earlier.
                const std::size_t before = out.batches.size();
                const std::size_t firstVertex = out.vertices.size();
                graphic->AppendDrawing(out, placement, scale);
                for (std::size_t i = before; i < out.batches.size(); ++i) {
                  out.batches[i].source = graphic;
                  // The outline colour is kept per batch and the fill colour per vertex, so the
                  // fade has to reach both.
                  out.batches[i].outlineColor.a *= opacity;
                }
                if (opacity >= 1.0f) continue;
                for (std::size_t i = firstVertex; i < out.vertices.size(); ++i)
                  out.vertices[i].color.a *= opacity;
              }
            });
}

std::vector<RaycastResult> Canvas::RaycastAll(const glm::vec2& screen) {
  std::vector<RaycastResult> hits;
  if (!IsActiveAndEnabled() || !IsRoot()) return hits;
  // This is the walk without fading, so a control in a fully faded branch is not drawn but can
  // still be hit.
  Walk(Object(), RootPlacement(), [&](SceneObject& object, const UiPlacement& placement) {
    for (Graphic* graphic : object.GetComponents<Graphic>()) {
      if (!graphic->Enabled() || !graphic->RaycastTarget()) continue;
      // An object scaled to zero on an axis has no inverse matrix, and covers no area to hit.
      if (std::abs(glm::determinant(placement.toScreen)) < 1e-12f) continue;
      // Testing in the object's own units keeps the rectangle test right for rotated objects. At a
      // plain scale of 2, screen point (200, 100) becomes (100, 50).
      const glm::vec2 local(glm::inverse(placement.toScreen) * glm::vec3(screen, 1.0f));
      if (!placement.rect.Contains(local)) continue;
      hits.push_back({graphic, &object, this, screen});
    }
  });
  std::reverse(hits.begin(), hits.end());
  return hits;
}

void Canvas::OnCreate() {
  // Makes sure the scene has its UiSystem as soon as a canvas exists.
  UiSystem::Ensure(GetScene());
}

void Canvas::OnEnable() {
  GetScene().Registry<Canvas>().Add(*this);
}

void Canvas::OnDisable() {
  GetScene().Registry<Canvas>().Remove(*this);
}

}  // namespace engine
