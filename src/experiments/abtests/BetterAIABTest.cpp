/*
 * Drives the single BetterAI switch, true on apply, false on disable.
 */
#include "experiments/abtests/BetterAIABTest.h"

void BetterAIABTest::ApplyABTest() {
  Set(&ABSettings::BetterAI, true);
}

void BetterAIABTest::DisableABTest() {
  Set(&ABSettings::BetterAI, false);
}
