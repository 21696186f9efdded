#pragma once
// The two-lane level layout.

#include "experiments/ABTest.h"

class TwoLanesABTest final : public ABTest {
 public:
  void ApplyABTest() override;
  void DisableABTest() override;
};
