#pragma once

#include <glm/vec3.hpp>

#include "feedback/RangeVector.h"

class RangeVector3 : public RangeVector<glm::vec3> {
 public:
  RangeVector3() = default;
  RangeVector3(const glm::vec3& min, const glm::vec3& max) : RangeVector(min, max) {}

  // x, then y, then z, each uniform in [Min, Max] of that component.
  glm::vec3 GetRandom() const override;
  // Min + (Max - Min) * u with one uniform u in [0, 1].
  glm::vec3 GetRandomPointOnLine() const override;
};
