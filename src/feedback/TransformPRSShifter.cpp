/*
 * Applies the three shared shifts to one transform, drawing from a separate range for each.
 */
#include "feedback/TransformPRSShifter.h"

void TransformPRSShifter::Shift() {
  engine::Transform& transform = GetTransform();
  ShiftPosition(transform, positionRange, local);
  ShiftRotation(transform, rotationRange, space);
  ShiftScale(transform, localScaleRange, uniformScaling);
}
