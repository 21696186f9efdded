#pragma once
// Sets how many pieces the amount modifier on its object generates, from the number of the level
// it is in (LevelInfo), when created: 2, 3, 4, 3 for levels 1, 2, 3, 4, and so on every four
// levels.

#include "platform/scene/Component.h"

class GenerationManagerCountModifier : public engine::Component {
 public:
  void OnCreate() override;
};
