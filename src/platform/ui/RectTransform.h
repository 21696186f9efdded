#pragma once
// The rectangle of a screen control, relative to its parent's rectangle, in canvas units (see
// Canvas: the reference resolution's pixels).
//
// Anchors (0..1 fractions of the parent's rectangle) fix two reference points in the parent;
// the rectangle is their span plus the size delta, and its pivot sits at the pivot's share of
// that span, moved by the anchored position. The object's transform adds its local scale (x, y)
// and its rotation about z, both about the pivot; its local position is not used on a canvas.
// An object under a canvas without a RectTransform covers its parent's rectangle.

#include <array>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/scene/Component.h"
#include "platform/ui/UiRect.h"

namespace engine {

class Canvas;
class SceneObject;

class RectTransform : public Component {
 public:
  const glm::vec2& AnchorMin() const { return anchorMin_; }
  void SetAnchorMin(const glm::vec2& anchor) { anchorMin_ = anchor; }
  const glm::vec2& AnchorMax() const { return anchorMax_; }
  void SetAnchorMax(const glm::vec2& anchor) { anchorMax_ = anchor; }
  void SetAnchors(const glm::vec2& min, const glm::vec2& max) {
    anchorMin_ = min;
    anchorMax_ = max;
  }
  // As a fraction of the rectangle, from its bottom-left corner.
  const glm::vec2& Pivot() const { return pivot_; }
  void SetPivot(const glm::vec2& pivot) { pivot_ = pivot; }
  // The size beyond the anchors' span (the whole size when both anchors are equal).
  const glm::vec2& SizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(const glm::vec2& size) { sizeDelta_ = size; }
  // The pivot relative to the anchors' reference point.
  const glm::vec2& AnchoredPosition() const { return anchoredPosition_; }
  void SetAnchoredPosition(const glm::vec2& position) { anchoredPosition_ = position; }
  // The rectangle's corners relative to the lower and upper anchor points; setting one keeps the
  // other corner where it is.
  glm::vec2 OffsetMin() const;
  void SetOffsetMin(const glm::vec2& offset);
  glm::vec2 OffsetMax() const;
  void SetOffsetMax(const glm::vec2& offset);
  // Fills the parent, inset by the given margins (left-bottom, right-top).
  void Stretch(const glm::vec2& insetMin = glm::vec2(0.0f),
               const glm::vec2& insetMax = glm::vec2(0.0f));
  // Gives the rectangle this size under the current anchors and parent.
  void SetSize(const glm::vec2& size);

  // The rectangle in its own space: canvas units, the pivot at the origin.
  UiRect Rect() const;
  glm::vec2 Size() const { return Rect().Size(); }
  // Corners (bottom left, bottom right, top right, top left) on the canvas, in canvas units from
  // its bottom-left corner, and on the screen in pixels (y up).
  std::array<glm::vec2, 4> CanvasCorners() const;
  std::array<glm::vec2, 4> ScreenCorners() const;
  // The smallest upright rectangle around the corners.
  UiRect CanvasBounds() const;
  // CanvasBounds of each rectangle in this object's GetComponentsInChildren<RectTransform>(), in
  // that order, each placed from its parent's placement instead of from the canvas down.
  std::vector<UiRect> CanvasBoundsInChildren() const;
  UiRect ScreenBounds() const;
  bool ContainsScreenPoint(const glm::vec2& screen) const;
  // A screen point in the rectangle's own space; none when the control is scaled to nothing.
  std::optional<glm::vec2> ScreenToLocal(const glm::vec2& screen) const;

  // The canvas it is drawn on; none outside one.
  Canvas* GetCanvas() const;
  // The canvas an object is drawn on (the outermost one above it), with or without a rectangle.
  static Canvas* CanvasOf(const SceneObject& object);

  // Where an object is: computed up its parents to the canvas. Outside a canvas: an empty
  // rectangle at the screen's origin.
  static UiPlacement PlacementOf(const SceneObject& object);
  // Where an object is, given where its parent is (for walks down a canvas).
  static UiPlacement PlaceIn(const SceneObject& object, const UiPlacement& parent);

 private:
  // PlaceIn for an object with a root canvas above it (no canvas there can be a root).
  static UiPlacement PlaceBelowRoot(const SceneObject& object, const UiPlacement& parent);
  // Where `object`, at or below `top`, is when `top` is at `atTop`.
  static UiPlacement PlaceDownFrom(const SceneObject& top, const UiPlacement& atTop,
                                   const SceneObject& object);
  glm::vec2 ParentSize() const;

  glm::vec2 anchorMin_{0.5f};
  glm::vec2 anchorMax_{0.5f};
  glm::vec2 pivot_{0.5f};
  glm::vec2 sizeDelta_{100.0f};
  glm::vec2 anchoredPosition_{0.0f};
};

}  // namespace engine
