/*
 * Moves UseFastFS and Rubberbanding together, so disabling also clears the pacing switch
 * FastFSABTest uses.
 */
#include "experiments/abtests/RubberbandingAIABTest.h"

void RubberbandingAIABTest::ApplyABTest() {
  Set(&ABSettings::UseFastFS, true);
  Set(&ABSettings::Rubberbanding, true);
}

void RubberbandingAIABTest::DisableABTest() {
  Set(&ABSettings::UseFastFS, false);
  Set(&ABSettings::Rubberbanding, false);
}
