#pragma once
// Extra feedback: sounds, flips, punches and particles.

#include "experiments/ABTest.h"

class PolishABTest final : public ABTest {
 public:
  void ApplyABTest() override;
  void DisableABTest() override;
};
