#pragma once

#include "feedback/TransformShifter.h"

// Adds a random amount to the local scale: one point on the Min-Max diagonal (uniformScaling) or
// each axis on its own.
class TransformScaleShifter : public TransformShifter {
 public:
  void Shift() override;

  RangeVector3 range;
  bool uniformScaling = true;
};
