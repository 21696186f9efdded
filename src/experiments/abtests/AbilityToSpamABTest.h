#pragma once
// A new ball on a cooldown instead of on each trampoline jump.

#include "experiments/ABTest.h"

class AbilityToSpamABTest final : public ABTest {
 public:
  void ApplyABTest() override;
  void DisableABTest() override;
};
