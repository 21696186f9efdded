#pragma once
// A headless scene for the screens' kit: input, a null renderer on a 1080x1920 screen (so canvas
// units are screen pixels), one canvas and the panel manager, and a finger that presses, moves
// and lifts one frame at a time.

#include <string>

#include <glm/glm.hpp>

#include "platform/input/Input.h"
#include "platform/render/NullRenderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "support/SceneFixture.h"
#include "ui/PanelManager.h"

namespace kit_testing {

class KitFixture : public testing_support::SceneFixture {
 protected:
  KitFixture()
      : input_(&GetScene().AddSystem<engine::Input>()),
        canvas_(&Create("Canvas").AddComponent<engine::Canvas>().Object()) {
    GetScene().AddSystem<engine::NullRenderer>(GetScene(), engine::ScreenMetrics{1080, 1920, 96});
    Create("Panels").AddComponent<Nuboworks::Panels::PanelManager>();
  }

  engine::Input& In() { return *input_; }
  engine::SceneObject& CanvasObject() { return *canvas_; }

  // A hit target of the given size centred at the point of its parent (from the parent's
  // bottom-left corner).
  engine::SceneObject& Control(const std::string& name, engine::SceneObject* parent,
                               const glm::vec2& at, const glm::vec2& size) {
    auto& object = Create(name, parent ? parent : canvas_);
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetAnchoredPosition(at);
    rect.SetSizeDelta(size);
    object.AddComponent<engine::UiImage>().SetRaycastTarget(true);
    return object;
  }

  void Press(const glm::vec2& at) {
    In().InjectPress(at);
    Step();
  }
  void Move(const glm::vec2& to) {
    In().InjectMove(to);
    Step();
  }
  void Release(const glm::vec2& at) {
    In().InjectRelease(at);
    Step();
  }

 private:
  engine::Input* input_;
  engine::SceneObject* canvas_;
};

}  // namespace kit_testing
