/*
 * Writes the same BossLevel switch as BossLevelABTest; it has no switch of its own.
 */
#include "experiments/abtests/RopeBossLevelABTest.h"

void RopeBossLevelABTest::ApplyABTest() {
  Set(&ABSettings::BossLevel, true);
}

void RopeBossLevelABTest::DisableABTest() {
  Set(&ABSettings::BossLevel, false);
}
