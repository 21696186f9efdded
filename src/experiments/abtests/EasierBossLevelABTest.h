#pragma once
// Marks the easier-boss cohort.

#include "experiments/ABTest.h"

class EasierBossLevelABTest final : public ABTest {
 public:
  void ApplyABTest() override;
  void DisableABTest() override;
};
