#pragma once
// Raises its object by a whole number of steps drawn at its first frame from the shared random
// sequence (seeded by the level), so a level always stands the same way.

#include "feedback/RangeInt.h"
#include "platform/scene/Component.h"

class RandomizeYPosition : public engine::Component {
 public:
  static constexpr float kDefaultStepSize = 2.5f;

  const RangeInt& YPositionStepRange() const { return yPositionStepRange; }
  void SetYPositionStepRange(const RangeInt& value) { yPositionStepRange = value; }
  float StepSize() const { return stepSize; }
  void SetStepSize(float value) { stepSize = value; }

  void OnStart() override;

 private:
  RangeInt yPositionStepRange;
  float stepSize = kDefaultStepSize;
};
