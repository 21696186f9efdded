#include "content/PopUpsPrefab.h"
#include "content/SkinnedLook.h"

#include <string>

#include "feedback/EffectsManager.h"
#include "feedback/PopUpManager.h"
#include "feedback/TextPopUp.h"
#include "platform/log/Log.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "skins/SceneSkinTags.h"

namespace content {

namespace {

engine::Template PopUp(std::string name, float fontSize, const glm::vec2& size) {
  return engine::Template(std::move(name), [fontSize, size](engine::SceneObject& root) {
    auto& rect = root.AddComponent<engine::RectTransform>();
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetSizeDelta(size);
    auto& label = root.AddComponent<engine::TextLabel>();
    label.SetFontSize(fontSize);
    label.SetBold(true);
    label.SetColor(engine::Color::White());
    label.SetOutlineColor(engine::Color(0.1f, 0.1f, 0.2f));
    label.SetOutlineWidth(3.0f);
    SkinnedLook::TextOutline(root, Hypercasual::Core::SceneSkinTags::TextOutline(),
                             SkinnedLook::ChangeType::Lerp);
    // A pop-up over the touch panel must not swallow the tap that throws the next ball.
    label.SetRaycastTarget(false);
    root.AddComponent<TextPopUp>();
  });
}

}  // namespace

engine::SceneObject& PopUpsPrefab::Build(engine::Scene& scene) {
  engine::SceneObject& canvas = scene.CreateObject("Pop-Ups");
  canvas.AddComponent<engine::Canvas>().SetSortingOrder(1);
  engine::SceneObject& area = scene.CreateObject("Pop-Up Area", &canvas);
  auto& rect = area.AddComponent<engine::RectTransform>();
  rect.Stretch();

  auto& manager = scene.CreateObject("Pop-Up Manager").AddComponent<PopUpManager>();
  TextPopUpController& controller = manager.GetTextPopUpController();
  controller.SetDefaultTemplate(PopUp("Text Pop-Up", 64.0f, {300.0f, 100.0f}));
  controller.SetDefaultContainer(rect);
  if (auto* effects = EffectsManager::Instance()) {
    effects->SetStandardTextPopUpTemplate(controller.DefaultTemplate());
    effects->SetBigTextPopUpTemplate(PopUp("Big Text Pop-Up", 120.0f, {900.0f, 200.0f}));
  } else {
    engine::LogWarning("pop-ups: no effects manager to show them");
  }
  return canvas;
}

}  // namespace content
