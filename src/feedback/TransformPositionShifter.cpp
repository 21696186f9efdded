/*
 * Passes its range and local flag to the shared position shift.
 */
#include "feedback/TransformPositionShifter.h"

void TransformPositionShifter::Shift() {
  ShiftPosition(GetTransform(), range, local);
}
