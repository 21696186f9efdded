#pragma once
// Ball skins with the ball shop and ball rewards.

#include "experiments/ABTest.h"

class BallSkinsABTest final : public ABTest {
 public:
  void ApplyABTest() override;
  void DisableABTest() override;
};
