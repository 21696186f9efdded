#pragma once
// The rewarded offer that freezes the bots.

#include "experiments/ABTest.h"

class FreezeRVABTest final : public ABTest {
 public:
  void ApplyABTest() override;
  void DisableABTest() override;
};
