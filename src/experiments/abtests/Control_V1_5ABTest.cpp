/*
 * Applying clears three feature switches and sets the cohort's own marker. Disabling writes the
 * exact opposite of all four, not whatever they held before.
 */
#include "experiments/abtests/Control_V1_5ABTest.h"

void Control_V1_5ABTest::ApplyABTest() {
  Set(&ABSettings::UseFastFS, false);
  Set(&ABSettings::Rubberbanding, false);
  Set(&ABSettings::ShorterLevels, false);
  Set(&ABSettings::UseControl_v1_5, true);
}

void Control_V1_5ABTest::DisableABTest() {
  Set(&ABSettings::UseFastFS, true);
  Set(&ABSettings::Rubberbanding, true);
  Set(&ABSettings::ShorterLevels, true);
  Set(&ABSettings::UseControl_v1_5, false);
}
