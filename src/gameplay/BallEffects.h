#pragma once
// A ball's feedback: the "+N" pop-up and a heavy vibration for a goal, a light one for a throw,
// a medium one when it strikes a part of a pole stack, and, in the polish cohort, throw and
// bounce sounds (a bounce is heard only while the ball is on screen, louder the faster it goes).
// The ball itself only reports what happened to it.

#include <memory>
#include <vector>

#include "feedback/RangeFloat.h"
#include "platform/scene/Component.h"
#include "platform/scene/Event.h"
#include "platform/scene/Ref.h"

namespace engine {
class AudioClip;
class Drawable;
}  // namespace engine
class Ball;

class BallEffects : public engine::Component {
 public:
  using Clip = std::shared_ptr<const engine::AudioClip>;
  static constexpr int kDefaultScorePerHit = 30;

  // Fixed when created: the level number in the casino cohort.
  int ScorePerHit() const { return scorePerHit; }
  void SetScorePerHit(int value) { scorePerHit = value; }
  const Clip& ThrowAudioClip() const { return throwAudioClip; }
  void SetThrowAudioClip(Clip clip) { throwAudioClip = std::move(clip); }
  const std::vector<Clip>& BounceAudioClips() const { return bounceAudioClips; }
  void SetBounceAudioClips(std::vector<Clip> clips) { bounceAudioClips = std::move(clips); }
  const RangeFloat& VelocityMinMax() const { return velocityMinMax; }
  void SetVelocityMinMax(RangeFloat range) { velocityMinMax = range; }

  // Bounce volume for a speed: 0 at or below Min, 1 at or above Max.
  static float BounceVolume(float speed, const RangeFloat& range);

  void OnCreate() override;
  void OnContactBegin(const engine::Contact& contact) override;

 private:
  void Thrown();
  void Scored();
  bool OnScreen();

  int scorePerHit = kDefaultScorePerHit;
  Clip throwAudioClip;
  std::vector<Clip> bounceAudioClips;
  RangeFloat velocityMinMax{1.0f, 10.0f};
  engine::Ref<Ball> ball;
  engine::Ref<engine::Drawable> renderer;
  bool rendererLooked = false;
  engine::ScopedConnection onThrow;
  engine::ScopedConnection onHit;
};
