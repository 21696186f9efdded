#pragma once
// What the simulated player aims at in a boss duel: the armed parts of the boss hoop that face
// the user, each as a hoop's opening without a board.

#include <vector>

#include "app/ThrowPlanner.h"

class BossHoop;

class BossAim {
 public:
  BossAim() = delete;

  static std::vector<GoalOpening> Openings(const BossHoop& hoop, float ballRadius);
};
