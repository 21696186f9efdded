/*
 * Moves UseFastFS and UseHoopAttractors together, so disabling also clears the pacing switch
 * FastFSABTest uses.
 */
#include "experiments/abtests/HoopAttractorABTest.h"

void HoopAttractorABTest::ApplyABTest() {
  Set(&ABSettings::UseFastFS, true);
  Set(&ABSettings::UseHoopAttractors, true);
}

void HoopAttractorABTest::DisableABTest() {
  Set(&ABSettings::UseFastFS, false);
  Set(&ABSettings::UseHoopAttractors, false);
}
