#pragma once
// One call each for the game's camera shake of three strengths, confetti of four kinds and
// floating text. Confetti kinds map to templates (authored, or the four built-in bursts when
// none are set); the shake drives a camera-shake source on the manager's object that shakes
// whatever camera CameraManager names as active.

#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "core/SceneSingleton.h"
#include "feedback/CameraShakeController.h"
#include "platform/render/Color.h"
#include "platform/scene/Template.h"

class EffectsManager : public SceneSingleton<EffectsManager> {
 public:
  enum class ConfettiType { Confetti_1 = 0, Confetti_2 = 1, Confetti_3 = 2, Confetti_4 = 3 };
  struct Confetti {
    ConfettiType confettiType;
    engine::Template confettiTemplate;
  };

  CameraShakeController& ImpulseController() { return impulseController; }
  const std::vector<Confetti>& Confettis() const { return confettis; }
  // Rebuilds the map by kind, in order; a kind listed twice keeps its first template (logged).
  void SetConfettis(std::vector<Confetti> list);
  // None when the kind has no template.
  engine::Template ConfettiTemplate(ConfettiType type) const;

  void CameraShake(CameraShakeController::ImpulseType type);
  // Instantiates the kind's template at its own position at the scene root; nothing (with a log
  // line) for a kind without one.
  void PlayConfetti(ConfettiType type);

  // Text pop-ups, through the pop-up manager's controller and in its overlay area. The standard
  // one is placed where the active camera sees the world point; the big one stays where its
  // template puts it. Nothing (with a log line) without a template or a pop-up manager.
  const engine::Template& StandardTextPopUpTemplate() const { return standardTextPopUpTemplate; }
  void SetStandardTextPopUpTemplate(engine::Template t) {
    standardTextPopUpTemplate = std::move(t);
  }
  const engine::Template& BigTextPopUpTemplate() const { return bigTextPopUpTemplate; }
  void SetBigTextPopUpTemplate(engine::Template t) { bigTextPopUpTemplate = std::move(t); }
  void ShowText(std::string_view text, const glm::vec3& worldPosition);
  void ShowText(std::string_view text, const engine::Color& color, const glm::vec3& worldPosition);
  void ShowBigText(std::string_view text);
  void ShowBigText(std::string_view text, const engine::Color& color);

  // Registers, makes the camera-shake source and fills the confetti map.
  void OnCreate() override;

 private:
  void RebuildConfettiMap();
  void PopUpText(std::string_view text, const engine::Template& popUpTemplate,
                 std::optional<engine::Color> color, std::optional<glm::vec3> worldPosition);

  CameraShakeController impulseController;
  std::vector<Confetti> confettis;
  std::unordered_map<ConfettiType, engine::Template> confettiTemplateByConfettiType;
  engine::Template standardTextPopUpTemplate;
  engine::Template bigTextPopUpTemplate;
};
