#pragma once
// The tubes finish in place of the cups.

#include "experiments/ABTest.h"

class TubesFinishABTest final : public ABTest {
 public:
  void ApplyABTest() override;
  void DisableABTest() override;
};
