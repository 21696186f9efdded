#pragma once

#include "feedback/Range.h"

class RangeInt : public Range<int> {
 public:
  RangeInt() = default;
  RangeInt(int min, int max) : Range(min, max) {}

  // Uniform in [Min, Max): the upper bound is excluded; Min when Max <= Min.
  int GetRandom() const override;
};
