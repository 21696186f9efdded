#pragma once
// An interstitial when the user wins.

#include "experiments/ABTest.h"

class FSAutoLaunchABTest final : public ABTest {
 public:
  void ApplyABTest() override;
  void DisableABTest() override;
};
