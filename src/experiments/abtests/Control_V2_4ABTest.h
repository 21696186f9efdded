#pragma once
// The v2.4 control cohort: without boss levels.

#include "experiments/ABTest.h"

class Control_V2_4ABTest final : public ABTest {
 public:
  void ApplyABTest() override;
  void DisableABTest() override;
};
