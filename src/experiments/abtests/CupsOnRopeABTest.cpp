/*
 * Turns CupsOnRope on when applied and off when disabled.
 */
#include "experiments/abtests/CupsOnRopeABTest.h"

void CupsOnRopeABTest::ApplyABTest() {
  Set(&ABSettings::CupsOnRope, true);
}

void CupsOnRopeABTest::DisableABTest() {
  Set(&ABSettings::CupsOnRope, false);
}
