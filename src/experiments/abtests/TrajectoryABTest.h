#pragma once
// The aiming trajectory line.

#include "experiments/ABTest.h"

class TrajectoryABTest final : public ABTest {
 public:
  void ApplyABTest() override;
  void DisableABTest() override;
};
