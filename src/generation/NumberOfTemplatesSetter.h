#pragma once
// Sets how many pieces the amount modifier on its object generates, from the number of the level
// it is in, when created: short levels first (1, 1, 2, 2, 2, 2, 3, 3 for levels 1 to 8), then
// 2, 3, 4, 3 cycling every four levels.

#include "platform/scene/Component.h"

class NumberOfTemplatesSetter : public engine::Component {
 public:
  void OnCreate() override;
};
