#pragma once
// Hoop choice by level.

#include "experiments/ABTest.h"

class DifferentCupsABTest final : public ABTest {
 public:
  void ApplyABTest() override;
  void DisableABTest() override;
};
