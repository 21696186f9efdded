#pragma once

#include "feedback/TransformShifter.h"

// Position, then rotation, then scale, each as its single shifter does, with its own range.
class TransformPRSShifter : public TransformShifter {
 public:
  void Shift() override;

  RangeVector3 positionRange;
  RangeVector3 rotationRange;
  RangeVector3 localScaleRange;
  bool local = true;
  engine::Space space = engine::Space::Self;
  bool uniformScaling = true;
};
