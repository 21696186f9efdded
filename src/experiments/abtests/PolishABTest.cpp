/*
 * Turns Polish on when applied and off when disabled.
 */
#include "experiments/abtests/PolishABTest.h"

void PolishABTest::ApplyABTest() {
  Set(&ABSettings::Polish, true);
}

void PolishABTest::DisableABTest() {
  Set(&ABSettings::Polish, false);
}
