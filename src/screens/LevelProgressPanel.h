#pragma once
// The level progress bar over the race, in one of two looks. It follows the level tracker's
// progress and number while enabled, and stands aside in the boss-level cohort (which has a bar
// of its own) and whenever the level is neither waiting nor being played. Development
// builds also get buttons that step the level number up and down.

#include "platform/scene/Event.h"
#include "platform/scene/Ref.h"
#include "screens/ProgressSliderType.h"
#include "ui/NuboPanel.h"

namespace engine {
class Button;
}

namespace Hypercasual::Core {

class FillProgressSlider;
class StageProgressSlider;

class LevelProgressPanel : public Nuboworks::Panels::NuboPanel {
 public:
  // Scene data, set before the panel is created.
  ProgressSliderType progressSliderType = ProgressSliderType::Stage;
  engine::Ref<StageProgressSlider> stageProgressSlider;
  engine::Ref<FillProgressSlider> fillProgressSlider;
  engine::Ref<engine::Button> previousLevelButtonDEBUG;
  engine::Ref<engine::Button> nextLevelButtonDEBUG;
  // The panel that takes this one's place in the boss-level cohort.
  engine::Ref<Nuboworks::Panels::NuboPanel> bossProgressPanel;
  bool DevelopmentBuild() const { return developmentBuild; }
  void SetDevelopmentBuild(bool development) { developmentBuild = development; }

  // The slider of the current look's; 0 and ignored for another type.
  float Fill() const;
  void SetFill(float value);

  // Closes the panel where the boss progress replaces it and outside the level's wait and play,
  // opens it otherwise.
  void Refresh();
  void NextLevel();
  void PreviousLevel();

  void OnCreate() override;
  void OnInit() override;
  void OnOpen() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void FillFromTracker();
  bool ReplacedByBossProgress() const;
  // After a development level step: the new level is played or waits, as the old one did.
  static void ReplayLevel();

  bool developmentBuild = false;
  engine::ScopedConnection cohortChangeEnd;
  engine::ScopedConnection progressChange;
  engine::ScopedConnection levelChange;
  engine::ScopedConnection previousClick;
  engine::ScopedConnection nextClick;
};

}  // namespace Hypercasual::Core
