/*
 * Builds the pop-up canvas and wires the text pop-ups to it. One local factory makes the
 * templates: the small one goes to the pop-up manager's text controller and, through that
 * controller, to the effects manager, and the big one to the effects manager alone. The screens'
 * score panel must already be in the scene for its digits to be kept clear.
 */
#include "content/PopUpsPrefab.h"
#include "content/SkinnedLook.h"

#include <string>

#include "feedback/EffectsManager.h"
#include "feedback/PopUpManager.h"
#include "feedback/TextPopUp.h"
#include "gameplay/ScorePanel.h"
#include "platform/log/Log.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "skins/SceneSkinTags.h"

namespace content {

namespace {

// Warm and opaque over any sky or floor, with a heavy dark outline.
constexpr engine::Color kPopUpColor = engine::Color::FromBytes(255, 214, 64);

// The sizes are captured by value, since the builder outlives this call. The outline follows the
// font: 110 gives a width of 7.7, 120 gives 8.4.
engine::Template PopUp(std::string name, float fontSize, const glm::vec2& size, float rise) {
  return engine::Template(std::move(name), [fontSize, size, rise](engine::SceneObject& root) {
    auto& rect = root.AddComponent<engine::RectTransform>();
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetSizeDelta(size);
    auto& label = root.AddComponent<engine::TextLabel>();
    label.SetFontSize(fontSize);
    label.SetBold(true);
    label.SetColor(kPopUpColor);
    label.SetOutlineColor(engine::Color(0.1f, 0.1f, 0.2f));
    label.SetOutlineWidth(fontSize * 0.07f);
    SkinnedLook::TextOutline(root, Hypercasual::Core::SceneSkinTags::TextOutline(),
                             SkinnedLook::ChangeType::Lerp);
    // A pop-up over the touch panel must not swallow the tap that throws the next ball.
    label.SetRaycastTarget(false);
    root.AddComponent<TextPopUp>().PopUpSettings().UpDistance = rise;
  });
}

}  // namespace

engine::SceneObject& PopUpsPrefab::Build(engine::Scene& scene) {
  engine::SceneObject& canvas = scene.CreateObject("Pop-Ups");
  // Order 1 puts this canvas over the screens' canvas, which sets no order of its own.
  canvas.AddComponent<engine::Canvas>().SetSortingOrder(1);
  engine::SceneObject& area = scene.CreateObject("Pop-Up Area", &canvas);
  auto& rect = area.AddComponent<engine::RectTransform>();
  rect.Stretch();

  auto& manager = scene.CreateObject("Pop-Up Manager").AddComponent<PopUpManager>();
  TextPopUpController& controller = manager.GetTextPopUpController();
  controller.SetDefaultTemplate(PopUp("Text Pop-Up", 110.0f, {320.0f, 130.0f}, 110.0f));
  // The area fills the whole canvas, so pop-ups can be placed anywhere on the screen.
  controller.SetDefaultContainer(rect);
  // A "+30" over a hoop high on the screen must not land on the score's digits.
  if (const auto* score = scene.FindFirst<Hypercasual::Core::ScorePanel>(true)) {
    if (const engine::TextLabel* text = score->ScoreText.Get())
      controller.AddKeepClear(text->Object().GetComponent<engine::RectTransform>());
  }
  if (auto* effects = EffectsManager::Instance()) {
    // The controller's own template is reused, so a standard pop-up looks the same from either
    // manager.
    effects->SetStandardTextPopUpTemplate(controller.DefaultTemplate());
    effects->SetBigTextPopUpTemplate(PopUp("Big Text Pop-Up", 120.0f, {900.0f, 200.0f}, 0.5f));
  } else {
    engine::LogWarning("pop-ups: no effects manager to show them");
  }
  return canvas;
}

}  // namespace content
