/*
 * Sets only its own marker, UseControl_v1_4, and leaves feature switches alone.
 */
#include "experiments/abtests/Control_v1_4ABTest.h"

void Control_v1_4ABTest::ApplyABTest() {
  Set(&ABSettings::UseControl_v1_4, true);
}

void Control_v1_4ABTest::DisableABTest() {
  Set(&ABSettings::UseControl_v1_4, false);
}
