/*
 * Stores only the target and the time of the last reset, and works out the rest from the game
 * clock on demand, so nothing has to tick. Changing the target therefore also moves the end of a
 * cooldown already running.
 */
#include "feedback/Cooldown.h"

#include <cmath>
#include <limits>

#include "platform/log/Log.h"
#include "platform/scene/Time.h"

Cooldown::Cooldown(float targetElapsedTime) {
  SetTargetElapsedTime(targetElapsedTime);
}

void Cooldown::SetTargetElapsedTime(float seconds) {
  // A NaN or positive infinite target would keep the comparison in Finished() false for good.
  if (!std::isfinite(seconds)) {
    engine::LogWarning("Cooldown: target {} s refused; keeping {} s", seconds, _tagetElapsedTime);
    return;
  }
  _tagetElapsedTime = seconds;
}

bool Cooldown::Finished() const {
  return _tagetElapsedTime <= engine::Time::GameTime() - ResetTime_;
}

void Cooldown::Reset() {
  ResetTime_ = engine::Time::GameTime();
}

// A refused target still restarts the cooldown, which then runs with the old one.
void Cooldown::Reset(float newTargetElapsedTime) {
  SetTargetElapsedTime(newTargetElapsedTime);
  Reset();
}

void Cooldown::Finish() {
  const float now = engine::Time::GameTime();
  ResetTime_ = now - _tagetElapsedTime;
  // Float rounding can leave now - ResetTime_ an ulp short of the target; step back until the
  // cooldown really reads finished.
  for (int i = 0; i < 8 && now - ResetTime_ < _tagetElapsedTime; ++i)
    ResetTime_ = std::nextafter(ResetTime_, -std::numeric_limits<float>::infinity());
}

float Cooldown::GetElapsedTime() const {
  return engine::Time::GameTime() - ResetTime_;
}

float Cooldown::GetTimeLeft() const {
  return _tagetElapsedTime - GetElapsedTime();
}
