/*
 * Passes its range and axis space to the shared rotation shift.
 */
#include "feedback/TransformRotationShifter.h"

void TransformRotationShifter::Shift() {
  ShiftRotation(GetTransform(), range, space);
}
