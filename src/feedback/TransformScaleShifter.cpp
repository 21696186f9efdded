/*
 * Passes its range and uniform flag to the shared scale shift.
 */
#include "feedback/TransformScaleShifter.h"

void TransformScaleShifter::Shift() {
  ShiftScale(GetTransform(), range, uniformScaling);
}
