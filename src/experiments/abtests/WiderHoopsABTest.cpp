/*
 * Turns UseWiderHoops on when applied and off when disabled.
 */
#include "experiments/abtests/WiderHoopsABTest.h"

void WiderHoopsABTest::ApplyABTest() {
  Set(&ABSettings::UseWiderHoops, true);
}

void WiderHoopsABTest::DisableABTest() {
  Set(&ABSettings::UseWiderHoops, false);
}
