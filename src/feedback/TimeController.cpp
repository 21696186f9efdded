/*
 * Changes the global time scale for some frames or some real seconds, leaving the restore to a
 * guard object inside each routine.
 */
#include "feedback/TimeController.h"

#include "feedback/SafeDuration.h"
#include "platform/scene/Time.h"

namespace {

// Lives in the routine's frame: ending the routine, normally or by being stopped, restores 1.
class NormalTimeOnExit {
 public:
  NormalTimeOnExit() = default;
  // A copy would reset the scale when it died, in the middle of the freeze.
  NormalTimeOnExit(const NormalTimeOnExit&) = delete;
  NormalTimeOnExit& operator=(const NormalTimeOnExit&) = delete;
  ~NormalTimeOnExit() { engine::Time::SetTimeScale(1.0f); }
};

}  // namespace

engine::Routine TimeController::TimeFreezeProcess(float timeScale, int frames) {
  const NormalTimeOnExit restore;
  engine::Time::SetTimeScale(timeScale);
  for (int i = 0; i < frames; ++i)
    co_await engine::NextFrame{};
}

engine::Routine TimeController::TimeFreezeProcess(float timeScale, float durationInSeconds) {
  const NormalTimeOnExit restore;
  engine::Time::SetTimeScale(timeScale);
  // Real time, because a wait in game time would never end at scale 0.
  co_await engine::WaitRealSeconds{SafeDuration(durationInSeconds, "TimeFreezeProcess")};
}
