/*
 * Turns short gameplay calls into work for the shake controller, the scene and the pop-up manager.
 * OnCreate prepares the shake source and the confetti map; PlayConfetti then looks kinds up in
 * that map, not in the list, so each change to the list has to be followed by a rebuild. The four
 * text calls share PopUpText and differ only in the template and the options they fill in.
 */
#include "feedback/EffectsManager.h"

#include "core/CameraManager.h"
#include "feedback/ConfettiTemplates.h"
#include "feedback/PopUpManager.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraImpulseSource.h"
#include "platform/scene/Scene.h"

void EffectsManager::OnCreate() {
  SceneSingleton<EffectsManager>::OnCreate();
  if (Instance() != this) return;  // a second manager is on its way out
  // A source that was set beforehand is kept, and no second one is added.
  if (!impulseController.ImpulseSource()) {
    auto& source = Object().AddComponent<engine::CameraImpulseSource>();
    // The camera is looked up at every call instead of being stored, so a switch of the active
    // camera is picked up and no stale pointer is held.
    source.SetCameraProvider([]() -> engine::Camera* {
      auto* cameras = Hypercasual::Core::CameraManager::Instance();
      return cameras ? cameras->ActiveCamera().Get() : nullptr;
    });
    impulseController.SetImpulseSource(source);
  }
  // The built-in bursts fill only a completely empty list. A list that names just Confetti_1 is
  // not topped up, and playing Confetti_2 then logs a warning.
  if (confettis.empty()) {
    for (const ConfettiType type : {ConfettiType::Confetti_1, ConfettiType::Confetti_2,
                                    ConfettiType::Confetti_3, ConfettiType::Confetti_4})
      confettis.push_back({type, ConfettiTemplates::Make(type)});
  }
  RebuildConfettiMap();
}

void EffectsManager::SetConfettis(std::vector<Confetti> list) {
  confettis = std::move(list);
  RebuildConfettiMap();
}

void EffectsManager::RebuildConfettiMap() {
  confettiTemplateByConfettiType.clear();
  for (const Confetti& confetti : confettis) {
    // emplace leaves an existing key untouched and reports false, which is how the first entry
    // wins and the duplicate is noticed.
    if (!confettiTemplateByConfettiType.emplace(confetti.confettiType, confetti.confettiTemplate)
             .second)
      engine::LogWarning("EffectsManager: confetti kind {} is listed twice; the first one stays",
                         static_cast<int>(confetti.confettiType));
  }
}

engine::Template EffectsManager::ConfettiTemplate(ConfettiType type) const {
  const auto found = confettiTemplateByConfettiType.find(type);
  return found != confettiTemplateByConfettiType.end() ? found->second : engine::Template();
}

void EffectsManager::CameraShake(CameraShakeController::ImpulseType type) {
  impulseController.GenerateImpulse(type);
}

void EffectsManager::PlayConfetti(ConfettiType type) {
  const engine::Template tmpl = ConfettiTemplate(type);
  // Catches both a kind missing from the map and a kind listed with an empty template.
  if (!tmpl) {
    engine::LogWarning("EffectsManager: no confetti of kind {}", static_cast<int>(type));
    return;
  }
  GetScene().Instantiate(tmpl);
}

void EffectsManager::ShowText(std::string_view text, const glm::vec3& worldPosition) {
  PopUpText(text, standardTextPopUpTemplate, std::nullopt, worldPosition);
}

void EffectsManager::ShowText(std::string_view text, const engine::Color& color,
                              const glm::vec3& worldPosition) {
  PopUpText(text, standardTextPopUpTemplate, color, worldPosition);
}

void EffectsManager::ShowBigText(std::string_view text) {
  PopUpText(text, bigTextPopUpTemplate, std::nullopt, std::nullopt);
}

void EffectsManager::ShowBigText(std::string_view text, const engine::Color& color) {
  PopUpText(text, bigTextPopUpTemplate, color, std::nullopt);
}

// An absent colour or position travels on as nullopt, so the controller can tell "not given" from
// a real value such as the world origin.
void EffectsManager::PopUpText(std::string_view text, const engine::Template& popUpTemplate,
                               std::optional<engine::Color> color,
                               std::optional<glm::vec3> worldPosition) {
  PopUpManager* popUps = PopUpManager::Instance();
  if (!popUps || !popUpTemplate) {
    // The manager is tested first, so when both are missing the log names the manager.
    engine::LogWarning("EffectsManager: no {} for the text \"{}\"",
                       popUps ? "pop-up template" : "pop-up manager", text);
    return;
  }
  TextPopUpController::Options options;
  options.color = color;
  options.worldPosition = worldPosition;
  options.popUpTemplate = popUpTemplate;
  popUps->GetTextPopUpController().PopUp(GetScene(), std::string(text), options);
}
