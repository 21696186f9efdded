/*
 * Switches BallSkins on for its cohort and off when disabled.
 */
#include "experiments/abtests/BallSkinsABTest.h"

void BallSkinsABTest::ApplyABTest() {
  Set(&ABSettings::BallSkins, true);
}

void BallSkinsABTest::DisableABTest() {
  Set(&ABSettings::BallSkins, false);
}
