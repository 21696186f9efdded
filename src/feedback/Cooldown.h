#pragma once
// A cooldown on game time: finished once its target duration has passed since the last reset.
// Frozen or slowed game time (the time scale) holds it back; real time does not count.

#include "feedback/ICooldown.h"

class Cooldown : public ICooldown {
 public:
  // A target that is not a number of seconds (NaN, infinite) is taken as 0, with a log line.
  explicit Cooldown(float targetElapsedTime);

  float TargetElapsedTime() const { return _tagetElapsedTime; }
  // A NaN or infinite target is refused (logged); the old one stays.
  void SetTargetElapsedTime(float seconds);

  // True once the target has passed since the last reset (the reset time starts at 0).
  bool Finished() const override;
  void Reset() override;
  virtual void Reset(float newTargetElapsedTime);
  // Makes it finished now, as if reset exactly one target ago.
  virtual void Finish();
  virtual float GetElapsedTime() const;
  // Negative once finished.
  virtual float GetTimeLeft() const;

 protected:
  float _tagetElapsedTime = 0.0f;
  float ResetTime_ = 0.0f;  // game time of the last reset
};
