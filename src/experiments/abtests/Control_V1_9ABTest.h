#pragma once
// The v1.9 control cohort: without hoop choice by level.

#include "experiments/ABTest.h"

class Control_V1_9ABTest final : public ABTest {
 public:
  void ApplyABTest() override;
  void DisableABTest() override;
};
