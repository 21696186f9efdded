/*
 * Sets or clears UseSlowFS alone; UseFastFS stays as it was.
 */
#include "experiments/abtests/SlowFSABTest.h"

void SlowFSABTest::ApplyABTest() {
  Set(&ABSettings::UseSlowFS, true);
}

void SlowFSABTest::DisableABTest() {
  Set(&ABSettings::UseSlowFS, false);
}
