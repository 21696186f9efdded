#pragma once
// Tells a perfect shot, on a trigger volume inside the hoop: a goal scored while a clean ball (one
// that has touched nothing) is in the volume puts the lane's player into perfect mode.
// OnBallTrigger is bound by the hoop to its goal detector. Outside the perfect cohort nothing could
// come of it, so its volume removes itself when created, as the perfect pull does.

#include "platform/scene/Component.h"

class PerfectShotTrigger : public engine::Component {
 public:
  // A clean ball came in and no ball has left since.
  bool IsPerfect() const { return isPerfect; }

  // A goal in this hoop.
  void OnBallTrigger();

  void OnCreate() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 private:
  bool isPerfect = false;
};
