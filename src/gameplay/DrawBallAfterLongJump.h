#pragma once
// The player holds a ball from the start of every long jump, in every cohort.

#include "platform/scene/Component.h"
#include "platform/scene/Event.h"

class DrawBallAfterLongJump : public engine::Component {
 public:
  void OnCreate() override;

 private:
  engine::ScopedConnection onLongJump;
};
