/*
 * An experiment whose two overrides turn the BossLevel switch on and off.
 */
#pragma once
// Boss levels.

#include "experiments/ABTest.h"

class BossLevelABTest final : public ABTest {
 public:
  void ApplyABTest() override;
  void DisableABTest() override;
};
