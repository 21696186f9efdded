#pragma once
// Marks the mixed-content cohort.

#include "experiments/ABTest.h"

class MixContentABTest final : public ABTest {
 public:
  void ApplyABTest() override;
  void DisableABTest() override;
};
