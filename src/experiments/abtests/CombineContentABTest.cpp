/*
 * Moves UseTwoLanes and CombineContent together, both on or both off; TwoLanesABTest also writes
 * UseTwoLanes.
 */
#include "experiments/abtests/CombineContentABTest.h"

void CombineContentABTest::ApplyABTest() {
  Set(&ABSettings::UseTwoLanes, true);
  Set(&ABSettings::CombineContent, true);
}

void CombineContentABTest::DisableABTest() {
  Set(&ABSettings::UseTwoLanes, false);
  Set(&ABSettings::CombineContent, false);
}
