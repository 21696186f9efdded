#pragma once
// Runs the routines of one scene at their points of the frame (see Scene.h).

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/scene/Ref.h"
#include "platform/scene/Routine.h"

namespace engine {

class Clock;

class RoutineScheduler {
 public:
  enum class Stage { PhysicsStep, Frame, EndOfFrame };

  explicit RoutineScheduler(const Clock& clock) : clock_(&clock) {}
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  RoutineHandle Start(EntityId owner, Routine routine);
  void Stop(RoutineHandle handle);
  void StopOwnedBy(EntityId owner);
  void StopAll();
  // Resumes every routine whose wait is due at this stage and began before the stage did.
  void Resume(Stage stage);
  std::size_t RunningCount() const;

  // The pass counter that stamps each wait, so that a wait begun during a pass waits for the next.
  std::uint64_t Pass() const { return pass_; }
  // Told by the scene just before each physics simulation. A wait for a physics step ends after
  // the first simulation that begins after the wait: one begun in a step's trigger or contact
  // hooks sees the body move on once more.
  void BeginSimulation() { ++simulation_; }
  std::uint64_t Simulation() const { return simulation_; }

 private:
  struct Entry {
    std::uint64_t id;
    EntityId owner;
    Routine routine;
    detail::RoutineWait wait;
    bool running = false;
    bool stopped = false;
  };

  bool Due(const Entry& entry, Stage stage) const;
  void Run(Entry& entry);
  void Compact();

  const Clock* clock_;
  std::vector<std::unique_ptr<Entry>> entries_;
  std::uint64_t nextId_ = 1;
  std::uint64_t pass_ = 0;
  std::uint64_t simulation_ = 0;
  int resuming_ = 0;
};

}  // namespace engine
