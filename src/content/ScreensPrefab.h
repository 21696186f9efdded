#pragma once
// The game's screens on one canvas, laid out for a portrait 1080x1920 phone: the touch panel,
// the start, playing, win, lose and settings screens, the coin counter, the level progress bar
// and the score. Texts come from the localization tables; the start screen opens at once.
//
// It also adds the panel manager, the input manager and the score manager when the scene has
// none, since the screens cannot work without them. The level, cohort, audio, haptics, coins and
// localization managers are expected to be there already (screens without them log and do less).

#include <string>

#include <glm/glm.hpp>

#include "screens/ProgressSliderType.h"

namespace engine {
class Button;
class Scene;
class SceneObject;
}  // namespace engine

namespace content {

struct ScreensSetup {
  Hypercasual::Core::ProgressSliderType progressSlider =
      Hypercasual::Core::ProgressSliderType::Stage;
  // Shows the level-step buttons on the progress bar and adds the testers' panels
  // (DevelopmentPanelsPrefab).
  bool development = false;
};

class ScreensPrefab {
 public:
  ScreensPrefab() = delete;

  // The canvas's object.
  static engine::SceneObject& Build(engine::Scene& scene, const ScreensSetup& setup = {});
  // A button in the screens' look for an offer over the game, on a canvas of its own: placed by
  // its anchor (a fraction of the screen), with its text from the tables. Nothing is bound.
  static engine::Button& OfferButton(engine::SceneObject& parent, const std::string& name,
                                     const glm::vec2& anchor, const glm::vec2& size,
                                     const std::string& key);
};

}  // namespace content
