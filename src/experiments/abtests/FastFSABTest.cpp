/*
 * Sets or clears UseFastFS, a switch several other experiments also write.
 */
#include "experiments/abtests/FastFSABTest.h"

void FastFSABTest::ApplyABTest() {
  Set(&ABSettings::UseFastFS, true);
}

void FastFSABTest::DisableABTest() {
  Set(&ABSettings::UseFastFS, false);
}
