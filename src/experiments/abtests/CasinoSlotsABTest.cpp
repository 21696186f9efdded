/*
 * Holds CasinoSlots at true while applied and false once disabled.
 */
#include "experiments/abtests/CasinoSlotsABTest.h"

void CasinoSlotsABTest::ApplyABTest() {
  Set(&ABSettings::CasinoSlots, true);
}

void CasinoSlotsABTest::DisableABTest() {
  Set(&ABSettings::CasinoSlots, false);
}
