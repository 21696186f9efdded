#pragma once
// The perfect pull, on a trigger volume in the hoop: every physics step, a clean ball (one that
// has touched nothing yet) inside the volume is pulled towards the component's position with a
// steady force. Outside the perfect cohort its whole object is destroyed when created.

#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Ball;

class PerfectHelper : public engine::Component {
 public:
  static constexpr float kDefaultForce = 6.0f;

  // Newtons.
  float Force() const { return force; }
  void SetForce(float value) { force = value; }
  // Balls inside the volume now, clean or not.
  std::size_t BallsInside() const { return inside.size(); }

  void OnCreate() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  void OnFixedStep() override;

 private:
  float force = kDefaultForce;
  std::vector<engine::Ref<Ball>> inside;
};
