#pragma once
// Shadows from the main light.

#include "experiments/ABTest.h"

class ShadowsABTest final : public ABTest {
 public:
  void ApplyABTest() override;
  void DisableABTest() override;
};
