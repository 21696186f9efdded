#pragma once
// The shorter-levels cohort, with the faster interstitial pacing.

#include "experiments/ABTest.h"

class ShorterLevelsABTest final : public ABTest {
 public:
  void ApplyABTest() override;
  void DisableABTest() override;
};
