/*
 * Keeps a scene's started routines and resumes each when its wait is over. A coroutine runs at
 * once until its first co_await, where BeginWait stamps the entry's wait with the current frame,
 * pass and simulation numbers. Resume later checks those stamps through Due and hands due entries
 * to Run. Stopping an executing routine only marks its entry, and Compact drops marked entries
 * once no pass or coroutine is active.
 */
#include "platform/scene/RoutineScheduler.h"

#include <algorithm>

#include "platform/log/Log.h"
#include "platform/scene/Scene.h"

namespace engine {

// The exception ends here: the coroutine goes on to its final suspend point, so a parent awaiting
// it continues as if the child had returned.
void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    LogError("a routine stopped on an exception: {}", e.what());
  } catch (...) {
    LogError("a routine stopped on an unknown exception");
  }
}

namespace detail {

void BeginWait(RoutineWait& wait, const WaitInstruction& instruction) {
  Scene* scene = Scene::Current();
  if (!scene) {
    wait.kind = WaitKind::Frame;
    return;
  }
  const Clock& clock = scene->GetClock();
  wait.frame = clock.FrameCount();
  wait.pass = scene->Routines().Pass();
  wait.simulation = scene->Routines().Simulation();
  wait.condition = nullptr;
  std::visit(
      [&](const auto& w) {
        using W = std::decay_t<decltype(w)>;
        if constexpr (std::is_same_v<W, WaitSeconds>) {
          wait.kind = WaitKind::Seconds;
          wait.until = clock.GameTime() + w.seconds;
        } else if constexpr (std::is_same_v<W, WaitRealSeconds>) {
          wait.kind = WaitKind::RealSeconds;
          wait.until = clock.RealTime() + w.seconds;
        } else if constexpr (std::is_same_v<W, NextFrame>) {
          wait.kind = WaitKind::Frame;
        } else if constexpr (std::is_same_v<W, EndOfFrame>) {
          wait.kind = WaitKind::EndOfFrame;
        } else if constexpr (std::is_same_v<W, NextPhysicsStep>) {
          wait.kind = WaitKind::PhysicsStep;
        } else {
          // Calling an empty std::function would throw, so a WaitUntil without a condition becomes
          // a wait for the next frame.
          wait.kind = w.condition ? WaitKind::Until : WaitKind::Frame;
          wait.condition = w.condition;
        }
      },
      instruction);
}

}  // namespace detail

RoutineScheduler::~RoutineScheduler() {
  StopAll();
}

RoutineHandle RoutineScheduler::Start(EntityId owner, Routine routine) {
  if (routine.Done()) return {};
  auto entry = std::make_unique<Entry>(Entry{nextId_++, owner, std::move(routine), {}});
  Entry& e = *entry;
  entries_.push_back(std::move(entry));
  e.routine.handle_.promise().sharedWait = &e.wait;
  e.wait.waiter = e.routine.handle_;
  const RoutineHandle handle{e.id};
  Run(e);
  return handle;
}

void RoutineScheduler::Run(Entry& entry) {
  // Copied out first, because a co_await reached during resume() writes the next wait and waiter
  // into this same entry.
  const auto waiter = entry.wait.waiter;
  entry.wait.kind = detail::WaitKind::None;
  entry.wait.condition = nullptr;
  entry.running = true;
  waiter.resume();
  entry.running = false;
  if (entry.stopped || entry.routine.Done()) {
    entry.stopped = true;
    entry.routine = Routine{};
  }
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  for (auto& e : entries_) {
    if (e->id != handle.id || e->stopped) continue;
    e->stopped = true;
    // A coroutine's frame must not be destroyed while it executes, so a routine that stops itself
    // is left to Run, which frees it once resume() returns.
    if (!e->running) e->routine = Routine{};
  }
  Compact();
}

void RoutineScheduler::StopOwnedBy(EntityId owner) {
  for (auto& e : entries_) {
    if (e->owner != owner || e->stopped) continue;
    e->stopped = true;
    if (!e->running) e->routine = Routine{};
  }
  Compact();
}

void RoutineScheduler::StopAll() {
  for (auto& e : entries_) {
    e->stopped = true;
    if (!e->running) e->routine = Routine{};
  }
  Compact();
}

bool RoutineScheduler::Due(const Entry& e, Stage stage) const {
  if (e.stopped || e.running) return false;
  using detail::WaitKind;
  switch (stage) {
    case Stage::PhysicsStep:
      return e.wait.kind == WaitKind::PhysicsStep && e.wait.simulation < simulation_;
    case Stage::EndOfFrame:
      // A wait begun during pass 6 is stamped 6, and 6 < 6 keeps it out of that pass. One begun in
      // OnUpdate at pass 4 is due in the same frame's end pass, number 6.
      return e.wait.kind == WaitKind::EndOfFrame && e.wait.pass < pass_;
    case Stage::Frame:
      if (e.wait.frame >= clock_->FrameCount()) return false;
      switch (e.wait.kind) {
        case WaitKind::Frame:
          return true;
        case WaitKind::Seconds:
          return clock_->GameTime() >= e.wait.until - 1e-9;
        case WaitKind::RealSeconds:
          return clock_->RealTime() >= e.wait.until - 1e-9;
        case WaitKind::Until:
          return e.wait.condition();
        default:
          return false;
      }
  }
  return false;
}

void RoutineScheduler::Resume(Stage stage) {
  ++pass_;
  ++resuming_;
  // Routines started during the pass land beyond count; Start has already run them to their first
  // wait. Indexing also survives regrowth of the vector.
  const std::size_t count = entries_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Entry& e = *entries_[i];
    if (Due(e, stage)) Run(e);
  }
  --resuming_;
  Compact();
}

void RoutineScheduler::Compact() {
  if (resuming_ > 0) return;
  // Start runs a coroutine outside any pass, so resuming_ alone does not tell whether Run still
  // holds a reference to an entry.
  if (std::any_of(entries_.begin(), entries_.end(), [](const auto& e) { return e->running; })) {
    return;
  }
  std::erase_if(entries_, [](const auto& e) { return e->stopped; });
}

std::size_t RoutineScheduler::RunningCount() const {
  return static_cast<std::size_t>(
      std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->stopped; }));
}

}  // namespace engine
