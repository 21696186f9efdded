/*
 * Sets MixContent alone; CombineContent is a separate switch.
 */
#include "experiments/abtests/MixContentABTest.h"

void MixContentABTest::ApplyABTest() {
  Set(&ABSettings::MixContent, true);
}

void MixContentABTest::DisableABTest() {
  Set(&ABSettings::MixContent, false);
}
