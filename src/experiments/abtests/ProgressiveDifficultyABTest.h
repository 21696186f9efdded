/*
 * An experiment whose two overrides turn the ProgressiveDifficulty switch on and off.
 */
#pragma once
// Adaptive hoop assistance.

#include "experiments/ABTest.h"

class ProgressiveDifficultyABTest final : public ABTest {
 public:
  void ApplyABTest() override;
  void DisableABTest() override;
};
