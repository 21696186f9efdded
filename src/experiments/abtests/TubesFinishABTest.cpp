/*
 * Turns TubesFinish on when applied and off when disabled.
 */
#include "experiments/abtests/TubesFinishABTest.h"

void TubesFinishABTest::ApplyABTest() {
  Set(&ABSettings::TubesFinish, true);
}

void TubesFinishABTest::DisableABTest() {
  Set(&ABSettings::TubesFinish, false);
}
