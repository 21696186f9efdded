#pragma once
// Holds several tube layouts, one child each, and shows the level's: the child at the level
// number modulo the number of children is activated when the selector is created; the others
// keep the state the scene gave them.

#include "platform/scene/Component.h"

class TubesSelector : public engine::Component {
 public:
  void OnCreate() override;
};
