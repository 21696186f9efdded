#pragma once
// Marks the v1.4 control cohort.

#include "experiments/ABTest.h"

class Control_v1_4ABTest final : public ABTest {
 public:
  void ApplyABTest() override;
  void DisableABTest() override;
};
