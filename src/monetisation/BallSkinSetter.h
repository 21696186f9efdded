#pragma once
// Puts the user's ball model (the selected skin in the ball skins cohort, else the base ball) on
// the ball beside it when created, before the ball makes its model at its first frame.

#include "platform/scene/Component.h"

class BallSkinSetter : public engine::Component {
 public:
  void OnCreate() override;
};
