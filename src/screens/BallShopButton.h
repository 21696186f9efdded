#pragma once
// The start screen's way into the ball shop: shown exactly while the ball skins cohort is on,
// again after every cohort change. What a tap on it does is bound by the screen that holds it.

#include "platform/scene/Component.h"
#include "platform/scene/Event.h"

class BallShopButton : public engine::Component {
 public:
  void OnCreate() override;
  void OnStart() override;

 private:
  void Refresh();

  engine::ScopedConnection cohortChangeEnd;
};
