#pragma once

#include "feedback/Range.h"

// A box between two corners. GetRandom() draws each component on its own; GetRandomPointOnLine()
// draws one point on the segment from Min to Max.
template <class TVector>
class RangeVector : public Range<TVector> {
 public:
  virtual TVector GetRandomPointOnLine() const = 0;

 protected:
  RangeVector() = default;
  RangeVector(const TVector& min, const TVector& max) : Range<TVector>(min, max) {}
  RangeVector(const RangeVector&) = default;
  RangeVector& operator=(const RangeVector&) = default;
};
