/*
 * Turns PoleStackFix on when applied and off when disabled.
 */
#include "experiments/abtests/PoleStackFixABTest.h"

void PoleStackFixABTest::ApplyABTest() {
  Set(&ABSettings::PoleStackFix, true);
}

void PoleStackFixABTest::DisableABTest() {
  Set(&ABSettings::PoleStackFix, false);
}
