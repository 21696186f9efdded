#pragma once
// The clocks of the current scene. Game time is scaled by the time scale; real time is not.
// Headless, both run on the runner's virtual clock, so a run is reproducible.

#include <chrono>
#include <cstdint>
#include <functional>

namespace engine {

using UtcTime = std::chrono::system_clock::time_point;

// The clocks one scene runs on. Advanced by the scene, once per frame and once per physics step.
class Clock {
 public:
  static constexpr float kDefaultPhysicsStep = 0.02f;
  static constexpr float kMaxFrameDelta = 1.0f / 3.0f;  // a stalled frame does not flood physics

  double GameTime() const { return gameTime_; }
  double RealTime() const { return realTime_; }
  float DeltaTime() const { return inPhysicsStep_ ? physicsStep_ : deltaTime_; }
  float FrameDeltaTime() const { return deltaTime_; }
  float RealDeltaTime() const { return realDeltaTime_; }
  float PhysicsStep() const { return physicsStep_; }
  void SetPhysicsStep(float seconds);
  float TimeScale() const { return timeScale_; }
  void SetTimeScale(float scale);
  std::uint64_t FrameCount() const { return frameCount_; }
  bool InPhysicsStep() const { return inPhysicsStep_; }

  int TargetFrameRate() const { return targetFrameRate_; }
  void SetTargetFrameRate(int framesPerSecond) { targetFrameRate_ = framesPerSecond; }

  // The UTC wall clock. By default the system's; a headless run sets one that follows real time
  // from a fixed start so that nothing depends on when it ran.
  UtcTime UtcNow() const;
  void SetUtcSource(std::function<UtcTime()> source) { utcSource_ = std::move(source); }

  // Called by the scene.
  void BeginFrame(double realDelta);
  void BeginPhysicsStep() { inPhysicsStep_ = true; }
  void EndPhysicsStep() { inPhysicsStep_ = false; }

 private:
  double gameTime_ = 0;
  double realTime_ = 0;
  float deltaTime_ = 0;
  float realDeltaTime_ = 0;
  float physicsStep_ = kDefaultPhysicsStep;
  float timeScale_ = 1;
  std::uint64_t frameCount_ = 0;
  bool inPhysicsStep_ = false;
  int targetFrameRate_ = -1;
  std::function<UtcTime()> utcSource_;
};

// Reads the current scene's clock; zeros when there is no scene.
namespace Time {
float GameTime();
float DeltaTime();
float RealTime();
float RealDeltaTime();
float PhysicsStep();
float TimeScale();
void SetTimeScale(float scale);
std::uint64_t FrameCount();
UtcTime UtcNow();
}  // namespace Time

}  // namespace engine
