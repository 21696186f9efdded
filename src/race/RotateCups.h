#pragma once
// A ring of cups that turns a third of a turn about its vertical axis when asked.

#include "platform/scene/Component.h"

class RotateCups : public engine::Component {
 public:
  static constexpr float kStepDegrees = 120.0f;
  static constexpr float kSeconds = 0.5f;

  // Turns, the short way, to its local angles plus the step about y.
  void Rotate();
};
