#pragma once
// Where a player learns that its race is decided: the finishes call Win or Lose, and the
// player's other components react to the two events.

#include "platform/scene/Component.h"
#include "platform/scene/Event.h"

class PlayerStateBehaviour : public engine::Component {
 public:
  engine::Event<> OnWin;
  engine::Event<> OnLose;

  // Each call raises its event again; the finishes call one of them once per player.
  void Win() { OnWin.Raise(); }
  void Lose() { OnLose.Raise(); }
};
