/*
 * An experiment whose two overrides turn the CasinoSlots switch on and off.
 */
#pragma once
// The wheel finish.

#include "experiments/ABTest.h"

class CasinoSlotsABTest final : public ABTest {
 public:
  void ApplyABTest() override;
  void DisableABTest() override;
};
