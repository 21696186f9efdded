/*
 * Runs a subclass's Shift at start and supplies the random position, rotation and scale changes
 * the subclasses call.
 */
#include "feedback/TransformShifter.h"

#include "platform/scene/Scene.h"

void TransformShifter::OnStart() {
  // With this off the component also stays, so Shift can still be called by hand.
  if (!shiftOnStart) return;
  Shift();
  if (autoDestroyOnshift) GetScene().Destroy(*this);
}

void TransformShifter::ShiftPosition(engine::Transform& transform, const RangeVector3& range,
                                     bool local) {
  const glm::vec3 offset = range.GetRandom();
  if (local) {
    transform.SetLocalPosition(transform.LocalPosition() + offset);
  } else {
    transform.SetPosition(transform.Position() + offset);
  }
}

void TransformShifter::ShiftRotation(engine::Transform& transform, const RangeVector3& range,
                                     engine::Space space) {
  transform.Rotate(range.GetRandom(), space);
}

void TransformShifter::ShiftScale(engine::Transform& transform, const RangeVector3& range,
                                  bool uniformScaling) {
  // One draw along the diagonal keeps the proportions when Min and Max have equal components.
  const glm::vec3 offset = uniformScaling ? range.GetRandomPointOnLine() : range.GetRandom();
  // The draw is added, not multiplied: scale 2 with a draw of 0.1 becomes 2.1, so a range round 0
  // varies the authored size.
  transform.SetLocalScale(transform.LocalScale() + offset);
}
