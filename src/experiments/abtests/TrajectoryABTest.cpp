/*
 * Turns ShowTrajectory on when applied and off when disabled.
 */
#include "experiments/abtests/TrajectoryABTest.h"

void TrajectoryABTest::ApplyABTest() {
  Set(&ABSettings::ShowTrajectory, true);
}

void TrajectoryABTest::DisableABTest() {
  Set(&ABSettings::ShowTrajectory, false);
}
