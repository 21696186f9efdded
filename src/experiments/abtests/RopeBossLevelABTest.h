#pragma once
// Boss levels, for a cohort of their own.

#include "experiments/ABTest.h"

class RopeBossLevelABTest final : public ABTest {
 public:
  void ApplyABTest() override;
  void DisableABTest() override;
};
