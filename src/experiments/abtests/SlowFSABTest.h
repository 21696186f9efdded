#pragma once
// The slower interstitial pacing.

#include "experiments/ABTest.h"

class SlowFSABTest final : public ABTest {
 public:
  void ApplyABTest() override;
  void DisableABTest() override;
};
