/*
 * Advances a scene's game and real time frame by frame, and offers free functions that reach the
 * clock of whichever scene is current. They look the scene up on each call; with none current the
 * readers fall back to defaults and SetTimeScale does nothing.
 */
#include "platform/scene/Time.h"

#include <algorithm>

#include "platform/log/Log.h"
#include "platform/scene/Scene.h"

namespace engine {

void Clock::SetPhysicsStep(float seconds) {
  // The negated comparison refuses NaN as well.
  if (!(seconds > 0.0001f)) {
    LogWarning("physics step {} s refused; keeping {} s", seconds, physicsStep_);
    return;
  }
  physicsStep_ = seconds;
}

void Clock::SetTimeScale(float scale) {
  // Zero is accepted and stops game time while real time runs on; NaN fails the first test.
  if (!(scale >= 0.0f) || scale > 100.0f) {
    LogWarning("time scale {} refused; keeping {}", scale, timeScale_);
    return;
  }
  timeScale_ = scale;
}

UtcTime Clock::UtcNow() const {
  return utcSource_ ? utcSource_() : std::chrono::system_clock::now();
}

void Clock::BeginFrame(double realDelta) {
  realDelta = std::max(0.0, realDelta);
  ++frameCount_;
  realDeltaTime_ = static_cast<float>(realDelta);
  realTime_ += realDelta;
  // The cap comes before the scale and touches game time only: a 1 s stall at scale 2 adds 1 s of
  // real time but about 0.667 s of game time.
  const double gameDelta = std::min(realDelta, static_cast<double>(kMaxFrameDelta)) * timeScale_;
  deltaTime_ = static_cast<float>(gameDelta);
  gameTime_ += gameDelta;
}

namespace Time {
namespace {
const Clock* CurrentClock() {
  const Scene* scene = Scene::Current();
  return scene ? &scene->GetClock() : nullptr;
}
}  // namespace

float GameTime() {
  const Clock* c = CurrentClock();
  return c ? static_cast<float>(c->GameTime()) : 0.0f;
}
// During a physics step this is the step length, not the frame's.
float DeltaTime() {
  const Clock* c = CurrentClock();
  return c ? c->DeltaTime() : 0.0f;
}
float RealTime() {
  const Clock* c = CurrentClock();
  return c ? static_cast<float>(c->RealTime()) : 0.0f;
}
float RealDeltaTime() {
  const Clock* c = CurrentClock();
  return c ? c->RealDeltaTime() : 0.0f;
}
float PhysicsStep() {
  const Clock* c = CurrentClock();
  return c ? c->PhysicsStep() : Clock::kDefaultPhysicsStep;
}
float TimeScale() {
  const Clock* c = CurrentClock();
  return c ? c->TimeScale() : 1.0f;
}
void SetTimeScale(float scale) {
  if (Scene* scene = Scene::Current()) scene->GetClock().SetTimeScale(scale);
}
std::uint64_t FrameCount() {
  const Clock* c = CurrentClock();
  return c ? c->FrameCount() : 0;
}
UtcTime UtcNow() {
  const Clock* c = CurrentClock();
  return c ? c->UtcNow() : std::chrono::system_clock::now();
}
}  // namespace Time

}  // namespace engine
