/*
 * Sets DifferentCups on apply and clears it on disable; Control_V1_9ABTest writes the reverse.
 */
#include "experiments/abtests/DifferentCupsABTest.h"

void DifferentCupsABTest::ApplyABTest() {
  Set(&ABSettings::DifferentCups, true);
}

void DifferentCupsABTest::DisableABTest() {
  Set(&ABSettings::DifferentCups, false);
}
