#pragma once
// Cups on a pole.

#include "experiments/ABTest.h"

class CupsOnPoleABTest final : public ABTest {
 public:
  void ApplyABTest() override;
  void DisableABTest() override;
};
