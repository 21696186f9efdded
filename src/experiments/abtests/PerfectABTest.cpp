/*
 * Turns Perfect on when applied and off when disabled.
 */
#include "experiments/abtests/PerfectABTest.h"

void PerfectABTest::ApplyABTest() {
  Set(&ABSettings::Perfect, true);
}

void PerfectABTest::DisableABTest() {
  Set(&ABSettings::Perfect, false);
}
