#pragma once
// The v1.5 control cohort: without the faster pacing, rubber-banding and shorter levels.

#include "experiments/ABTest.h"

class Control_V1_5ABTest final : public ABTest {
 public:
  void ApplyABTest() override;
  void DisableABTest() override;
};
