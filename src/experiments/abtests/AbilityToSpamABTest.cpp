/*
 * Raises the AbilityToSpamBalls switch when applied and lowers it when disabled.
 */
#include "experiments/abtests/AbilityToSpamABTest.h"

void AbilityToSpamABTest::ApplyABTest() {
  Set(&ABSettings::AbilityToSpamBalls, true);
}

void AbilityToSpamABTest::DisableABTest() {
  Set(&ABSettings::AbilityToSpamBalls, false);
}
