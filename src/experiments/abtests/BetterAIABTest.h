#pragma once
// Bots also check the last hoop on the early levels.

#include "experiments/ABTest.h"

class BetterAIABTest final : public ABTest {
 public:
  void ApplyABTest() override;
  void DisableABTest() override;
};
