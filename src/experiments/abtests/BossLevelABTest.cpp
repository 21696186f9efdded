/*
 * Sets BossLevel on apply and clears it on disable; RopeBossLevelABTest and Control_V2_4ABTest
 * write it too.
 */
#include "experiments/abtests/BossLevelABTest.h"

void BossLevelABTest::ApplyABTest() {
  Set(&ABSettings::BossLevel, true);
}

void BossLevelABTest::DisableABTest() {
  Set(&ABSettings::BossLevel, false);
}
