#pragma once
// The hoop attractor, on a hoop collider: in the hoop-attractor cohort (read at each contact) a
// ball of any lane that strikes it is sent at the target point once it has bounced, by
// `percent` of the way from its own course.

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"

class HoopHelper : public engine::Component {
 public:
  static constexpr float kDefaultPercent = 1.0f;

  // Valid within the call; nullptr when not set or gone.
  engine::Transform* Target() const;
  void SetTarget(engine::SceneObject* point) { target = point; }
  // 0 leaves the ball alone, 1 aims it straight at the target.
  float Percent() const { return percent; }
  void SetPercent(float value) { percent = value; }

  void OnContactBegin(const engine::Contact& contact) override;

 private:
  engine::Ref<engine::SceneObject> target;
  float percent = kDefaultPercent;
};
