#pragma once
// On a player: in the auto-launch cohort, asks for an interstitial when the player wins. Whether
// it listens is decided once, when it is created.

#include "platform/scene/Component.h"
#include "platform/scene/Event.h"

class WinAdTrigger : public engine::Component {
 public:
  void OnCreate() override;

 private:
  void Won();

  engine::ScopedConnection onWin;
};
