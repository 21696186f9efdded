/*
 * Turns EnableShadows on when applied and off when disabled.
 */
#include "experiments/abtests/ShadowsABTest.h"

void ShadowsABTest::ApplyABTest() {
  Set(&ABSettings::EnableShadows, true);
}

void ShadowsABTest::DisableABTest() {
  Set(&ABSettings::EnableShadows, false);
}
