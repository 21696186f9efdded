#pragma once
// Perfect-shot assistance and the perfect-mode ball sequence.

#include "experiments/ABTest.h"

class PerfectABTest final : public ABTest {
 public:
  void ApplyABTest() override;
  void DisableABTest() override;
};
