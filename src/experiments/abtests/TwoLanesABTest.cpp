/*
 * Sets or clears UseTwoLanes, which CombineContentABTest and Control_V1_8ABTest also write.
 */
#include "experiments/abtests/TwoLanesABTest.h"

void TwoLanesABTest::ApplyABTest() {
  Set(&ABSettings::UseTwoLanes, true);
}

void TwoLanesABTest::DisableABTest() {
  Set(&ABSettings::UseTwoLanes, false);
}
