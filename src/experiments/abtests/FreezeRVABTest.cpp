/*
 * Turns FreezeRV on when applied and off when disabled.
 */
#include "experiments/abtests/FreezeRVABTest.h"

void FreezeRVABTest::ApplyABTest() {
  Set(&ABSettings::FreezeRV, true);
}

void FreezeRVABTest::DisableABTest() {
  Set(&ABSettings::FreezeRV, false);
}
