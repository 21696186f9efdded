#pragma once
// Hoop choice by level on the two-lane layout; delayed hoop interstitials.

#include "experiments/ABTest.h"

class CombineContentABTest final : public ABTest {
 public:
  void ApplyABTest() override;
  void DisableABTest() override;
};
