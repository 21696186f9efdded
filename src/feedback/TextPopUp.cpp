#include "feedback/TextPopUp.h"

#include <algorithm>

#include "platform/log/Log.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"

void TextPopUp::OnCreate() {
  textField = Object().GetComponentInChildren<engine::TextLabel>(true);
  if (!textField)
    engine::LogWarning("TextPopUp: \"{}\" has no text label; it shows nothing", Object().Name());
}

void TextPopUp::Show(std::string text, const engine::Color& color) {
  if (engine::TextLabel* label = textField.Get()) label->SetColor(color);
  Show(std::move(text));
}

void TextPopUp::Show(std::string text) {
  // A zero or negative duration would never fade: such a pop-up goes at the next tween step.
  const float duration = std::max(settings.Duration, 0.0f);
  engine::Ref<engine::SceneObject> self = Object();
  if (auto* rect = Object().GetComponent<engine::RectTransform>()) {
    engine::Ref<engine::RectTransform> rectRef = rect;
    const glm::vec2 start = rect->AnchoredPosition();
    engine::Tween::Value(start.y, start.y + settings.UpDistance, duration,
                         [rectRef, start](float y) {
                           if (auto* r = rectRef.Get()) r->SetAnchoredPosition({start.x, y});
                         })
        .SetTarget(Object());
  }
  engine::TextLabel* label = textField.Get();
  if (!label) {
    GetScene().Destroy(Object(), duration);
    return;
  }
  label->SetText(std::move(text));
  // Opaque for most of its life and gone quickly at the end, so it reads at a glance.
  engine::Tween::Fade(*label, 0.0f, duration).SetEase(engine::Ease::InCubic).OnComplete([self] {
    if (engine::SceneObject* object = self.Get()) object->GetScene().Destroy(*object);
  });
  engine::Tween::PunchScale(label->Object().GetTransform(), glm::vec3(settings.PunchScale),
                            duration, 10, 1.0f);
}
