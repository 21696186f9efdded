#pragma once
// Marks the cups-on-rope cohort.

#include "experiments/ABTest.h"

class CupsOnRopeABTest final : public ABTest {
 public:
  void ApplyABTest() override;
  void DisableABTest() override;
};
