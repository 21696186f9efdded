#pragma once
// The screen controls' part of a scene: the canvases' fonts, their pointer input and their
// layout. Made by the first canvas or text label that needs it (or added by hand).
//
// At the input step it takes the frame's pointer events from the scene's Input before the game
// hears them (Input::Routing), delivers them to the controls and marks the ones they took. At the
// drawing step it arranges the layout groups, so that rectangles are the same in the window and
// the headless back ends; the window back end then draws the canvases over the 3D scene.

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/ScreenMetrics.h"
#include "platform/scene/Event.h"
#include "platform/scene/Scene.h"
#include "platform/ui/FontLibrary.h"
#include "platform/ui/PointerDispatcher.h"
#include "platform/ui/RaycastResult.h"
#include "platform/ui/UiDrawList.h"

namespace engine {

class Canvas;

class UiSystem : public SceneSystem {
 public:
  explicit UiSystem(Scene& scene, FontFiles fonts = FontFiles::Default());

  // The scene's; none when nothing has made it yet.
  static UiSystem* Of(const Scene& scene) { return scene.GetSystem<UiSystem>(); }
  // The scene's, made now when it has none.
  static UiSystem& Ensure(Scene& scene);

  FontLibrary& Fonts() { return fonts_; }

  // Active, enabled root canvases, bottom first (sorting order, then creation).
  std::vector<Canvas*> Canvases() const;
  // Arranges every canvas's layout groups.
  void UpdateLayout();
  // What every canvas draws this frame, back to front (arranging them first).
  void BuildDrawList(UiDrawList& out);
  // Every raycast-target control under the screen point over all canvases, top-most first.
  std::vector<RaycastResult> RaycastAll(const glm::vec2& screen);
  bool IsPointerOverControl(const glm::vec2& screen) { return !RaycastAll(screen).empty(); }
  // Whether the pointer is down and came down on a control.
  bool IsPointerCaptured(int pointerId) const { return dispatcher_.Captured(pointerId); }
  // Pixels the pointer must move from where it came down before a drag begins: the threshold at
  // the reference density, scaled by the input's dots per inch (the reference density when the
  // scene has no input), so that a drag takes the same finger travel on every screen.
  static constexpr float kReferenceDpi = ScreenMetrics::kFallbackDpi;
  float DragThreshold() const;
  float DragThresholdAtReferenceDpi() const { return dragThresholdAtReference_; }
  // Ignored, with a log line, unless finite and not negative.
  void SetDragThreshold(float pixelsAtReferenceDpi);

  void DeliverInput() override;
  void Draw() override;

 private:
  void Connect();
  float ScaledThreshold(float dpi) const;

  Scene* scene_;  // owns this system
  FontLibrary fonts_;
  PointerDispatcher dispatcher_;
  ScopedConnection routing_;
  float dragThresholdAtReference_ = PointerDispatcher::kDefaultDragThreshold;
  // The root canvases last found and their order in the tree, kept while neither the canvases
  // nor the tree change (Canvases is asked for every frame, and the tree seldom changes).
  struct TreeOrder {
    std::vector<Canvas*> found;
    std::vector<Canvas*> ordered;
    std::uint64_t structure = 0;
  };
  mutable TreeOrder treeOrder_;
};

}  // namespace engine
