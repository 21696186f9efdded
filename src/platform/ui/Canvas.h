#pragma once
// A screen overlay: the controls below its object are drawn over the 3D scene, in hierarchy
// order, and take the pointer before the game does. Fading groups (GroupAlpha: a CanvasGroup, a
// panel) multiply the alpha of everything drawn below them.
//
// Controls are laid out in canvas units. The canvas scales a reference resolution (portrait
// 1080 by 1920 by default) to the screen, matching its width (0), its height (1) or a blend of
// the two on the logarithmic scale, so that a layout made for one phone keeps its proportions
// on another. Its own rectangle is the screen in canvas units, from the bottom-left corner.
// A canvas below another canvas is just a group of its controls.

#include <vector>

#include <glm/glm.hpp>

#include "platform/render/ScreenMetrics.h"
#include "platform/scene/Component.h"
#include "platform/ui/RaycastResult.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiRect.h"

namespace engine {

class Canvas : public Component {
 public:
  static constexpr glm::vec2 kDefaultReferenceResolution{1080.0f, 1920.0f};

  const glm::vec2& ReferenceResolution() const { return reference_; }
  // Ignored, with a log line, unless both sides are positive.
  void SetReferenceResolution(const glm::vec2& resolution);
  // 0 matches the width, 1 the height (clamped to 0..1).
  float MatchWidthOrHeight() const { return match_; }
  void SetMatchWidthOrHeight(float match);
  // Canvases with higher orders are drawn later, on top, and are hit first.
  int SortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }

  // The scene's renderer's screen (the default one when there is no renderer).
  ScreenMetrics Screen() const;
  // Screen pixels per canvas unit.
  float ScaleFactor() const;
  // The screen in canvas units.
  glm::vec2 Size() const;
  // Not below another canvas.
  bool IsRoot() const;
  UiPlacement RootPlacement() const;

  // Arranges the layout groups below, parents before children. Runs before the pointer events
  // are delivered and before drawing; call it to read the arranged rectangles at once after a
  // change.
  void UpdateLayout();
  // Appends what the active controls draw, back to front.
  void AppendDrawing(UiDrawList& out);
  // Every raycast-target control under the screen point, top-most first.
  std::vector<RaycastResult> RaycastAll(const glm::vec2& screen);

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  glm::vec2 reference_ = kDefaultReferenceResolution;
  float match_ = 0.0f;
  int sortingOrder_ = 0;
};

}  // namespace engine
