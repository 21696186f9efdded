/*
 * Works out where a control lies from its anchors, pivot, anchored position and size delta. A
 * placement pairs a rectangle around the pivot with a matrix to screen pixels, and is built from
 * the outermost canvas downwards, each object placed within its parent's rectangle. Corners,
 * bounds and hit tests all start from such a placement, computed afresh on each call, so they
 * follow changes in any parent. Canvas units are those pixels divided by the canvas's scale.
 */
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <vector>

#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"

namespace engine {
namespace {

// The object's own rotation and scale about its pivot, flattened onto the screen: a turn about
// z turns the control, a turn about x or y squashes it as a card turning over would look.
glm::mat3 LocalLinear(const SceneObject& object) {
  const Transform& t = object.GetTransform();
  const glm::quat& q = t.LocalRotation();
  const glm::vec3& s = t.LocalScale();
  // The matrix columns are the turned and scaled unit axes with z dropped. A 60 degree turn about
  // y makes the x axis (0.5, 0), halving the width; at 90 degrees it vanishes.
  const glm::vec2 x = glm::vec2(q * glm::vec3(1, 0, 0)) * s.x;
  const glm::vec2 y = glm::vec2(q * glm::vec3(0, 1, 0)) * s.y;
  return glm::mat3(glm::vec3(x, 0.0f), glm::vec3(y, 0.0f), glm::vec3(0, 0, 1));
}

}  // namespace

glm::vec2 RectTransform::OffsetMin() const {
  // The lower-left corner measured from the lower-left anchor point; the parent's size cancels
  // out, so no placement is needed.
  return anchoredPosition_ - sizeDelta_ * pivot_;
}

void RectTransform::SetOffsetMin(const glm::vec2& offset) {
  // Moves the lower-left corner and keeps the upper-right one. With pivot 0.5, size delta 100 and
  // position 0, changing the offset from -50 to -30 gives size delta 80 and position 10, and
  // OffsetMax stays 50.
  const glm::vec2 change = offset - OffsetMin();
  sizeDelta_ -= change;
  anchoredPosition_ += change * (glm::vec2(1.0f) - pivot_);
}

glm::vec2 RectTransform::OffsetMax() const {
  return anchoredPosition_ + sizeDelta_ * (glm::vec2(1.0f) - pivot_);
}

void RectTransform::SetOffsetMax(const glm::vec2& offset) {
  // The mirror case: the size grows by the change, and the position shifts by the pivot's part of
  // it to hold the lower-left corner still.
  const glm::vec2 change = offset - OffsetMax();
  sizeDelta_ += change;
  anchoredPosition_ += change * pivot_;
}

void RectTransform::Stretch(const glm::vec2& insetMin, const glm::vec2& insetMax) {
  SetAnchors(glm::vec2(0.0f), glm::vec2(1.0f));
  SetOffsetMin(insetMin);
  // Insets count inwards, so the upper one is negated. In a parent 800 wide, insets of 10 and 20
  // leave 770.
  SetOffsetMax(-insetMax);
}

void RectTransform::SetSize(const glm::vec2& size) {
  // Holds for the parent's present size only: where the anchors are apart, the control grows or
  // shrinks with its parent later. Anchors 0 to 1 in a parent 800 wide store a wanted 200 as -600.
  sizeDelta_ = size - ParentSize() * (anchorMax_ - anchorMin_);
}

glm::vec2 RectTransform::ParentSize() const {
  const SceneObject* parent = Object().Parent();
  return parent ? PlacementOf(*parent).rect.Size() : glm::vec2(0.0f);
}

UiRect RectTransform::Rect() const {
  const glm::vec2 size = ParentSize() * (anchorMax_ - anchorMin_) + sizeDelta_;
  // The pivot is the origin: a 100 by 40 control with pivot (0.5, 0) spans (-50, 0) to (50, 40).
  return {-pivot_ * size, (glm::vec2(1.0f) - pivot_) * size};
}

std::array<glm::vec2, 4> RectTransform::ScreenCorners() const {
  const UiPlacement p = PlacementOf(Object());
  const UiRect& r = p.rect;
  // Runs around the rectangle from its own lower-left corner through lower-right and upper-right
  // to upper-left. The order belongs to the control, so after a turn the first corner need not be
  // the lowest on screen.
  return {p.ToScreen(r.min), p.ToScreen({r.max.x, r.min.y}), p.ToScreen(r.max),
          p.ToScreen({r.min.x, r.max.y})};
}

std::array<glm::vec2, 4> RectTransform::CanvasCorners() const {
  auto corners = ScreenCorners();
  const Canvas* canvas = GetCanvas();
  const float scale = canvas ? canvas->ScaleFactor() : 1.0f;
  for (auto& c : corners)
    c /= scale;
  return corners;
}

namespace {
UiRect BoundsOf(const std::array<glm::vec2, 4>& corners) {
  // Starts from a real corner, not from zero, which would pull the screen's origin into the box.
  UiRect r{corners[0], corners[0]};
  for (const auto& c : corners) {
    r.min = glm::min(r.min, c);
    r.max = glm::max(r.max, c);
  }
  return r;
}
}  // namespace

UiRect RectTransform::CanvasBounds() const {
  return BoundsOf(CanvasCorners());
}

namespace {

// CanvasBounds of a rectangle at `p` on a canvas of that scale, with CanvasCorners' arithmetic.
UiRect CanvasBoundsAt(const UiPlacement& p, float scale) {
  const UiRect& r = p.rect;
  std::array<glm::vec2, 4> corners = {p.ToScreen(r.min), p.ToScreen({r.max.x, r.min.y}),
                                      p.ToScreen(r.max), p.ToScreen({r.min.x, r.max.y})};
  for (auto& c : corners)
    c /= scale;
  return BoundsOf(corners);
}

// Depth first below an active object placed at `at`, as GetComponentsInChildren goes.
void CollectCanvasBounds(const SceneObject& object, const UiPlacement& at, float scale,
                         std::vector<UiRect>& out) {
  // One entry for each RectTransform on the object, to match what GetComponentsInChildren would
  // list. An object with none adds nothing, but its children are still visited.
  const std::size_t rects = object.GetComponents<RectTransform>().size();
  if (rects > 0) out.insert(out.end(), rects, CanvasBoundsAt(at, scale));
  for (std::size_t i = 0; i < object.ChildCount(); ++i) {
    const SceneObject& child = object.Child(i);
    // Passing the placement down spares each child its own walk up to the canvas.
    if (child.ActiveSelf())
      CollectCanvasBounds(child, RectTransform::PlaceIn(child, at), scale, out);
  }
}

}  // namespace

std::vector<UiRect> RectTransform::CanvasBoundsInChildren() const {
  std::vector<UiRect> out;
  const SceneObject& object = Object();
  // An inactive object gives an empty list.
  if (!object.ActiveInHierarchy()) return out;
  const Canvas* canvas = GetCanvas();
  if (!canvas) {
    // Outside a canvas, a canvas further down places what is below it: each on its own.
    for (const RectTransform* part : object.GetComponentsInChildren<RectTransform>())
      out.push_back(part->CanvasBounds());
    return out;
  }
  // Everything below is on the same outermost canvas, so on the same scale.
  CollectCanvasBounds(object, PlacementOf(object), canvas->ScaleFactor(), out);
  return out;
}

UiRect RectTransform::ScreenBounds() const {
  return BoundsOf(ScreenCorners());
}

std::optional<glm::vec2> RectTransform::ScreenToLocal(const glm::vec2& screen) const {
  const UiPlacement p = PlacementOf(Object());
  // A control turned edge-on or scaled to nothing has no area on screen, and its matrix cannot be
  // inverted.
  if (std::abs(glm::determinant(p.toScreen)) < 1e-12f) return std::nullopt;
  return glm::vec2(glm::inverse(p.toScreen) * glm::vec3(screen, 1.0f));
}

bool RectTransform::ContainsScreenPoint(const glm::vec2& screen) const {
  const auto local = ScreenToLocal(screen);
  // Tested in the control's own space, so a turned control is hit by its true shape and not by its
  // bounding box.
  return local && Rect().Contains(*local);
}

Canvas* RectTransform::GetCanvas() const {
  return CanvasOf(Object());
}

Canvas* RectTransform::CanvasOf(const SceneObject& object) {
  Canvas* found = nullptr;
  for (const SceneObject* o = &object; o; o = o->Parent()) {
    // Keeps overwriting on the way up, so the outermost canvas wins over nested ones.
    if (Canvas* c = o->GetComponent<Canvas>()) found = c;
  }
  return found;
}

UiPlacement RectTransform::PlaceIn(const SceneObject& object, const UiPlacement& parent) {
  // A root canvas sets its own placement and ignores the parent's.
  if (const Canvas* canvas = object.GetComponent<Canvas>(); canvas && canvas->IsRoot())
    return canvas->RootPlacement();
  return PlaceBelowRoot(object, parent);
}

UiPlacement RectTransform::PlaceBelowRoot(const SceneObject& object, const UiPlacement& parent) {
  const RectTransform* rt = object.GetComponent<RectTransform>();
  // An object without a RectTransform passes its parent's placement on unchanged; its own rotation
  // and scale are not applied.
  if (!rt) return parent;
  const UiRect& p = parent.rect;
  // On one axis, with a parent from -400 to 400, anchors 0.25 and 0.75 lie at -200 and 200. A size
  // delta of -40 gives size 360; with pivot 0.5 and position 10 the pivot sits at 10 and the
  // rectangle runs from -180 to 180 around it.
  const glm::vec2 aMin = p.min + rt->anchorMin_ * p.Size();
  const glm::vec2 aMax = p.min + rt->anchorMax_ * p.Size();
  const glm::vec2 size = (aMax - aMin) + rt->sizeDelta_;
  const glm::vec2 pivotAt = aMin + (aMax - aMin) * rt->pivot_ + rt->anchoredPosition_;
  glm::mat3 local = LocalLinear(object);
  // Putting the pivot in the translation column makes it the local origin, so rotation and scale
  // act about it.
  local[2] = glm::vec3(pivotAt, 1.0f);
  return {parent.toScreen * local, {-rt->pivot_ * size, (glm::vec2(1.0f) - rt->pivot_) * size}};
}

UiPlacement RectTransform::PlacementOf(const SceneObject& object) {
  // The root canvas above (or at) the object is the outermost canvas on its way up.
  const SceneObject* top = nullptr;
  const Canvas* root = nullptr;
  for (const SceneObject* o = &object; o; o = o->Parent()) {
    if (const Canvas* c = o->GetComponent<Canvas>()) {
      top = o;
      root = c;
    }
  }
  // Without a canvas above there is nothing to measure against, and the default placement is
  // returned.
  if (!root) return {};
  return PlaceDownFrom(*top, root->RootPlacement(), object);
}

UiPlacement RectTransform::PlaceDownFrom(const SceneObject& top, const UiPlacement& atTop,
                                         const SceneObject& object) {
  // Climbs to the top, then places each object on the way back down. The top must be the object
  // itself or one of its ancestors, or the climb would run past the root.
  if (&object == &top) return atTop;
  return PlaceBelowRoot(object, PlaceDownFrom(top, atTop, *object.Parent()));
}

}  // namespace engine
