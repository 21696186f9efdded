#pragma once
// A headless scene with input, a null renderer on a chosen screen and one canvas, and helpers
// that make controls and touch the screen as a player would.

#include <string>

#include <glm/glm.hpp>

#include "platform/input/Input.h"
#include "platform/render/NullRenderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiSystem.h"
#include "support/SceneFixture.h"

namespace ui_testing {

class UiFixture : public testing_support::SceneFixture {
 protected:
  explicit UiFixture(engine::ScreenMetrics screen = {1080, 1920, 96.0f})
      : input_(&GetScene().AddSystem<engine::Input>()),
        renderer_(&GetScene().AddSystem<engine::NullRenderer>(GetScene(), screen)),
        canvas_(&Create("Canvas").AddComponent<engine::Canvas>()) {}

  engine::Input& In() { return *input_; }
  engine::NullRenderer& Renderer() { return *renderer_; }
  engine::Canvas& TheCanvas() { return *canvas_; }
  engine::UiSystem& Ui() { return *engine::UiSystem::Of(GetScene()); }

  // A control with a rectangle of the given size whose pivot (centre by default) sits at the
  // given point of its parent's rectangle, anchored at the parent's bottom-left corner.
  engine::RectTransform& Control(const std::string& name, engine::SceneObject* parent,
                                 const glm::vec2& at, const glm::vec2& size) {
    auto& o = Create(name, parent ? parent : &canvas_->Object());
    auto& rt = o.AddComponent<engine::RectTransform>();
    rt.SetAnchors({0, 0}, {0, 0});
    rt.SetAnchoredPosition(at);
    rt.SetSizeDelta(size);
    return rt;
  }
  // The same with an image on it (a raycast target).
  engine::UiImage& Panel(const std::string& name, engine::SceneObject* parent, const glm::vec2& at,
                         const glm::vec2& size) {
    return Control(name, parent, at, size).Object().AddComponent<engine::UiImage>();
  }

  // One frame each, so that every phase is seen.
  void Press(const glm::vec2& screen) {
    In().InjectPress(screen);
    Step();
  }
  void Move(const glm::vec2& screen) {
    In().InjectMove(screen);
    Step();
  }
  void Release(const glm::vec2& screen) {
    In().InjectRelease(screen);
    Step();
  }
  void Tap(const glm::vec2& screen) {
    Press(screen);
    Release(screen);
  }

 private:
  engine::Input* input_;
  engine::NullRenderer* renderer_;
  engine::Canvas* canvas_;
};

}  // namespace ui_testing
