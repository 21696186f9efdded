/*
 * Applying clears BossLevel and sets the cohort's marker; disabling writes the opposite of both.
 */
#include "experiments/abtests/Control_V2_4ABTest.h"

void Control_V2_4ABTest::ApplyABTest() {
  Set(&ABSettings::BossLevel, false);
  Set(&ABSettings::UseControl_v2_4, true);
}

void Control_V2_4ABTest::DisableABTest() {
  Set(&ABSettings::BossLevel, true);
  Set(&ABSettings::UseControl_v2_4, false);
}
