#pragma once

#include <glm/vec2.hpp>

#include "feedback/RangeVector.h"

class RangeVector2 : public RangeVector<glm::vec2> {
 public:
  RangeVector2() = default;
  RangeVector2(const glm::vec2& min, const glm::vec2& max) : RangeVector(min, max) {}

  // x, then y, each uniform in [Min, Max] of that component.
  glm::vec2 GetRandom() const override;
  // Min + (Max - Min) * u with one uniform u in [0, 1].
  glm::vec2 GetRandomPointOnLine() const override;
};
