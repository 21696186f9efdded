/*
 * Turns UseFSAutoLaunch on when applied and off when disabled.
 */
#include "experiments/abtests/FSAutoLaunchABTest.h"

void FSAutoLaunchABTest::ApplyABTest() {
  Set(&ABSettings::UseFSAutoLaunch, true);
}

void FSAutoLaunchABTest::DisableABTest() {
  Set(&ABSettings::UseFSAutoLaunch, false);
}
