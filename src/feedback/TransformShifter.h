#pragma once
// Jitters its object's transform once, on its first frame, so that copies of one template do not
// look alike; then, by default, removes itself (the component, not the object). Draws come from
// the game's shared random generator, so a seeded level looks the same every time.

#include "feedback/RangeVector3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Transform.h"

class TransformShifter : public engine::Component {
 public:
  // Shifts the transform once by a draw from the shifter's ranges.
  virtual void Shift() = 0;

  void OnStart() override;

  bool shiftOnStart = true;
  bool autoDestroyOnshift = true;

 protected:
  TransformShifter() = default;

  // The shifts every kind is made of.
  static void ShiftPosition(engine::Transform& transform, const RangeVector3& range, bool local);
  static void ShiftRotation(engine::Transform& transform, const RangeVector3& range,
                            engine::Space space);
  static void ShiftScale(engine::Transform& transform, const RangeVector3& range,
                         bool uniformScaling);
};
