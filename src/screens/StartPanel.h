#pragma once
// The screen that waits for the level: the first touch anywhere (not on a button) closes it,
// opens the playing overlay and starts the level. It shows the banner and the privacy banner
// once, and the cross-promotion while it is open.

#include "platform/scene/Event.h"
#include "platform/scene/Ref.h"
#include "ui/NuboPanel.h"

namespace engine {
class TextLabel;
}

class StartPanel : public Nuboworks::Panels::NuboPanel {
 public:
  // Scene data.
  engine::Ref<engine::TextLabel> BestScoreText;

  // Writes "Best: N" with the stored best score.
  void UpdateLayout();

  void OnInit() override;
  void OnOpen() override;
  void OnClose() override;
  // Catches up on the touch subscription when the input panel came after this screen.
  void PanelUpdate() override;

 private:
  void SubscribeToInput();
  void OnInputStart();

  engine::ScopedConnection inputStart;
  engine::ScopedConnection languageLoaded;
};
