/*
 * Sets ProgressiveDifficulty for its cohort and clears it when the experiment is disabled.
 */
#include "experiments/abtests/ProgressiveDifficultyABTest.h"

void ProgressiveDifficultyABTest::ApplyABTest() {
  Set(&ABSettings::ProgressiveDifficulty, true);
}

void ProgressiveDifficultyABTest::DisableABTest() {
  Set(&ABSettings::ProgressiveDifficulty, false);
}
