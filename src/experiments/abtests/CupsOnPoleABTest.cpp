/*
 * Turns CupsOnPole on when applied and off when disabled.
 */
#include "experiments/abtests/CupsOnPoleABTest.h"

void CupsOnPoleABTest::ApplyABTest() {
  Set(&ABSettings::CupsOnPole, true);
}

void CupsOnPoleABTest::DisableABTest() {
  Set(&ABSettings::CupsOnPole, false);
}
