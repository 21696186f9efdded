#pragma once
// A hoop's answer to a ball striking it: a quick shake about its right axis, harder for a faster
// ball, and in the polished cohort a light vibration when the hoop is on the user's lane.
//
// It sits on the struck part (the object whose collider the ball touches) and shakes `shaken`,
// the part's model: a shake of the collider itself would jerk the rim under the ball.

#include "feedback/RangeFloat.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"

class HoopFeedback : public engine::Component {
 public:
  static constexpr int kVibrato = 10;
  static constexpr float kRandomness = 90.0f;

  // Scene data.
  float duration = 0.3f;
  RangeFloat shakeMinMax{2.0f, 9.0f};      // degrees
  RangeFloat velocityMinMax{2.0f, 12.0f};  // ball speed, metres a second
  // What shakes; this object when none.
  engine::Ref<engine::SceneObject> shaken;

  bool IsUserLane() const { return isUserLane; }
  // The shake's strength in degrees for a ball at this speed.
  float StrengthFor(float speed) const;

  void OnStart() override;
  void OnContactBegin(const engine::Contact& contact) override;

 private:
  engine::Routine FindUserLane();

  bool isUserLane = false;
};
