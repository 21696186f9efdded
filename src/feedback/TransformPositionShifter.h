#pragma once

#include "feedback/TransformShifter.h"

// Adds a random offset to the local position (local) or to the world position.
class TransformPositionShifter : public TransformShifter {
 public:
  void Shift() override;

  RangeVector3 range;
  bool local = true;
};
