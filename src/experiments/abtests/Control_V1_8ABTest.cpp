/*
 * Applying clears UseTwoLanes and sets the cohort's marker; disabling writes the opposite of both.
 */
#include "experiments/abtests/Control_V1_8ABTest.h"

void Control_V1_8ABTest::ApplyABTest() {
  Set(&ABSettings::UseTwoLanes, false);
  Set(&ABSettings::UseControl_v1_8, true);
}

void Control_V1_8ABTest::DisableABTest() {
  Set(&ABSettings::UseTwoLanes, true);
  Set(&ABSettings::UseControl_v1_8, false);
}
