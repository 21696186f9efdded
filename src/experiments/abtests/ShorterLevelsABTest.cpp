/*
 * Moves UseFastFS and ShorterLevels together, so disabling also clears the pacing switch
 * FastFSABTest uses.
 */
#include "experiments/abtests/ShorterLevelsABTest.h"

void ShorterLevelsABTest::ApplyABTest() {
  Set(&ABSettings::UseFastFS, true);
  Set(&ABSettings::ShorterLevels, true);
}

void ShorterLevelsABTest::DisableABTest() {
  Set(&ABSettings::UseFastFS, false);
  Set(&ABSettings::ShorterLevels, false);
}
