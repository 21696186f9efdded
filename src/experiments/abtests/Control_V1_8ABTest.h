#pragma once
// The v1.8 control cohort: the three-lane layout.

#include "experiments/ABTest.h"

class Control_V1_8ABTest final : public ABTest {
 public:
  void ApplyABTest() override;
  void DisableABTest() override;
};
