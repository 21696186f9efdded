#pragma once
// The faster interstitial pacing, with interstitials after passed hoops.

#include "experiments/ABTest.h"

class FastFSABTest final : public ABTest {
 public:
  void ApplyABTest() override;
  void DisableABTest() override;
};
