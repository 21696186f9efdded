#pragma once
// Hoops that pull in balls touching them, with the faster interstitial pacing.

#include "experiments/ABTest.h"

class HoopAttractorABTest final : public ABTest {
 public:
  void ApplyABTest() override;
  void DisableABTest() override;
};
