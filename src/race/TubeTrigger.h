#pragma once
// A tube's mouth: a trigger volume at the start of the tube's spline. The first ball to enter
// any mouth of the finish is taken in (kinematic, then hidden), a swelling runs along the tube's
// mesh from mouth to end, and the ball drops out of the end, pushed back towards the thrower over
// the cups. Every later ball passes the mouth as if it were not there.

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Ball;
class TubesFinish;
namespace engine {
class Spline;
class TubeGenerator;
}  // namespace engine

class TubeTrigger : public engine::Component {
 public:
  static constexpr float kDefaultMoveDuration = 1.5f;
  static constexpr float kIntoMouthSeconds = 0.3f;
  // The swelling: its length as a share of the tube, its growth and its centre band.
  static constexpr float kBulgeLength = 0.15f;
  static constexpr float kBulgeSize = 0.6f;
  static constexpr float kBulgeCentreStart = 0.33f;
  static constexpr float kBulgeCentreEnd = 0.66f;
  // The ball leaves the tube this far into the swelling's run.
  static constexpr float kDeliveryShare = 0.9f;
  // Along the world's back axis, towards the thrower.
  static constexpr float kDropImpulse = 3.0f;

  float moveDuration = kDefaultMoveDuration;
  float startPercent = 0.1f;
  float endPercent = 0.95f;

  // Found when created: the finish above, the spline above and the tube mesh under the spline.
  TubesFinish* GetTubesFinish() const;
  engine::Spline* GetSpline() const;
  engine::TubeGenerator* GetTubeGenerator() const;

  // Takes the ball in when it is the finish's first; returns whether it did.
  bool Carry(Ball& ball);

  void OnCreate() override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  engine::Routine Bulge();
  engine::Routine Deliver(engine::Ref<Ball> ball);

  engine::Ref<TubesFinish> tubesFinish;
  engine::Ref<engine::TubeGenerator> tubeGenerator;
  engine::Ref<engine::Spline> spline;
};
