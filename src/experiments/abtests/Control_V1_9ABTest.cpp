/*
 * Applying clears DifferentCups and sets the cohort's marker; disabling writes the opposite of
 * both.
 */
#include "experiments/abtests/Control_V1_9ABTest.h"

void Control_V1_9ABTest::ApplyABTest() {
  Set(&ABSettings::DifferentCups, false);
  Set(&ABSettings::UseControl_v1_9, true);
}

void Control_V1_9ABTest::DisableABTest() {
  Set(&ABSettings::DifferentCups, true);
  Set(&ABSettings::UseControl_v1_9, false);
}
