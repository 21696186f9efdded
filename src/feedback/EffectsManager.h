#pragma once
// One call each for the game's camera shake of three strengths, confetti of four kinds and
// floating text. Confetti kinds map to templates (authored, or the four built-in bursts when
// none are set); the shake drives a camera-shake source on the manager's object that shakes
// whatever camera CameraManager names as active.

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

  // Text pop-ups wait for the score pop-ups and the screen controls: for now each call only logs.
  void ShowText(std::string_view text, const glm::vec3& worldPosition);
  void ShowText(std::string_view text, const engine::Color& color, const glm::vec3& worldPosition);
  void ShowBigText(std::string_view text);
  void ShowBigText(std::string_view text, const engine::Color& color);

  // Registers, makes the camera-shake source and fills the confetti map.
  void OnCreate() override;

 private:
  void RebuildConfettiMap();

  CameraShakeController impulseController;
  std::vector<Confetti> confettis;
  std::unordered_map<ConfettiType, engine::Template> confettiTemplateByConfettiType;
};
