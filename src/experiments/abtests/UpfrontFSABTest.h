#pragma once
// Interstitials through the ad-free clock, and the ad-free time offer.

#include "experiments/ABTest.h"

class UpfrontFSABTest final : public ABTest {
 public:
  void ApplyABTest() override;
  void DisableABTest() override;
};
