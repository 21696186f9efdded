#pragma once
// A tester's panel of development builds: it shows the player's cohort, follows every cohort
// change while open, and can reset the game to a fresh install's state. Opened in any other
// build it closes itself at once.

#include "platform/scene/Event.h"
#include "platform/scene/Ref.h"
#include "ui/NuboPanel.h"

namespace engine {
class TextLabel;
}

class ABTestsPanel : public Nuboworks::Panels::NuboPanel {
 public:
  // Scene data.
  engine::Ref<engine::TextLabel> CohortText;

  bool DevelopmentBuild() const { return developmentBuild; }
  void SetDevelopmentBuild(bool development) { developmentBuild = development; }

  // Bound to the reset button: every stored value goes, and level 1 is played afresh.
  void OnResetGameClick();
  // Bound to the button that lists the cohorts.
  void OnChangeCohortClick();
  void OnCloseClick();

  void OnOpen() override;
  void OnOpenEnd() override;
  void OnCloseEnd() override;

 private:
  void Refresh();

  bool developmentBuild = false;
  engine::ScopedConnection cohortChangeEnd;
};
