#pragma once
// The pole stack ends with its own last part.

#include "experiments/ABTest.h"

class PoleStackFixABTest final : public ABTest {
 public:
  void ApplyABTest() override;
  void DisableABTest() override;
};
