#pragma once

#include "feedback/Range.h"

class RangeFloat : public Range<float> {
 public:
  RangeFloat() = default;
  RangeFloat(float min, float max) : Range(min, max) {}

  // Uniform in [Min, Max], both ends possible.
  float GetRandom() const override;
  // The value clamped to the range; bounds given the wrong way round are taken in order, and a
  // NaN value gives the lower bound.
  float Clamp(float value) const;
};
