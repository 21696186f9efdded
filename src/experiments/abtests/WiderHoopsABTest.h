#pragma once
// Hoops at their big scale.

#include "experiments/ABTest.h"

class WiderHoopsABTest final : public ABTest {
 public:
  void ApplyABTest() override;
  void DisableABTest() override;
};
