/*
 * Turns UpfrontFS on when applied and off when disabled.
 */
#include "experiments/abtests/UpfrontFSABTest.h"

void UpfrontFSABTest::ApplyABTest() {
  Set(&ABSettings::UpfrontFS, true);
}

void UpfrontFSABTest::DisableABTest() {
  Set(&ABSettings::UpfrontFS, false);
}
