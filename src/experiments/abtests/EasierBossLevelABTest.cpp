/*
 * Sets EasierBossLevel alone; BossLevel is a separate switch it leaves untouched.
 */
#include "experiments/abtests/EasierBossLevelABTest.h"

void EasierBossLevelABTest::ApplyABTest() {
  Set(&ABSettings::EasierBossLevel, true);
}

void EasierBossLevelABTest::DisableABTest() {
  Set(&ABSettings::EasierBossLevel, false);
}
