#pragma once

#include "feedback/TransformShifter.h"

// Rotates by random Euler angles (degrees) about the object's own axes or the world axes.
class TransformRotationShifter : public TransformShifter {
 public:
  void Shift() override;

  RangeVector3 range;
  engine::Space space = engine::Space::Self;
};
