#pragma once
// Bot rubber-banding, with the faster interstitial pacing.

#include "experiments/ABTest.h"

class RubberbandingAIABTest final : public ABTest {
 public:
  void ApplyABTest() override;
  void DisableABTest() override;
};
