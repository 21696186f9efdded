#include "feedback/RangeFloat.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Random.h"

float RangeFloat::GetRandom() const {
  return engine::Random::Range(Min, Max);
}

float RangeFloat::Clamp(float value) const {
  // std::clamp needs lo <= hi, which content cannot be trusted to give.
  const float lo = std::min(Min, Max);
  const float hi = std::max(Min, Max);
  if (std::isnan(value)) return lo;
  return std::clamp(value, lo, hi);
}
