/*
 * Owns a scene's tweens and moves each through delay, capture, apply and finish. Update makes one
 * pass a frame through Advance, and Finish is the shared way to the end value, also for handles.
 * Stopped tweens are only flagged; Compact erases them once no pass is running.
 */
#include "platform/tween/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/scene/Scene.h"
#include "platform/tween/TweenInstance.h"
#include "platform/tween/TweenRunner.h"

namespace engine {

TweenManager& TweenManager::Of(Scene& scene) {
  auto& manager = scene.SingletonState<TweenManager>();
  if (!manager.runner_) {
    // Persistent, so that loading a level does not stop the tweens of what survives it.
    auto& object = scene.CreateObject("Tweens");
    object.SetPersistent(true);
    manager.runner_ = object.AddComponent<TweenRunner>();
  }
  manager.clock_ = &scene.GetClock();
  return manager;
}

TweenHandle TweenManager::Add(std::shared_ptr<TweenInstance> tween) {
  tween->createdFrame = clock_ ? clock_->FrameCount() : 0;
  TweenHandle handle(tween);
  tweens_.push_back(std::move(tween));
  return handle;
}

void TweenManager::Update(const Clock& clock) {
  const std::uint64_t frame = clock.FrameCount();
  // A second call in the same frame does nothing. lastFrame_ begins at the largest value, so frame
  // 0 is not skipped.
  if (frame == lastFrame_) return;
  lastFrame_ = frame;
  const float gameSeconds = clock.FrameDeltaTime();
  const float realSeconds = clock.RealDeltaTime();
  // Holds Compact back while the loop indexes the list; a Kill from a callback would otherwise
  // shift the entries under it.
  ++updating_;
  // Tweens made by callbacks during this pass are appended and wait for the next frame.
  const std::size_t count = tweens_.size();
  for (std::size_t i = 0; i < count; ++i) {
    std::shared_ptr<TweenInstance> tween = tweens_[i];  // a callback may grow the list
    if (tween->finished || tween->createdFrame == frame) continue;
    Advance(*tween, tween->realTime ? realSeconds : gameSeconds);
  }
  --updating_;
  Compact();
}

void TweenManager::Advance(TweenInstance& tween, float seconds) {
  if (tween.target && !detail::ResolveEntity(tween.target)) {
    tween.finished = true;  // the target is gone: nothing to finish, no callbacks
    return;
  }
  if (tween.delayed < tween.delay) {
    tween.delayed += seconds;
    if (tween.delayed < tween.delay) return;
    // With a delay of 0.2 and 0.19 passed, a frame of 0.03 leaves 0.02 for the tween itself.
    seconds = tween.delayed - tween.delay;  // the rest of this frame runs the tween
    tween.delayed = tween.delay;
  }
  if (!tween.started) {
    tween.started = true;
    if (!tween.capture()) {
      tween.finished = true;
      return;
    }
  }
  // Completes at once whatever the loop count, and keeps zero out of the divisions below.
  if (tween.duration <= 0) {
    Finish(tween, true);
    return;
  }
  tween.elapsed += seconds;
  if (tween.elapsed >= tween.duration) {
    // One long frame can end several loops: 1.2 seconds elapsed at a duration of 0.5 counts 2
    // loops and leaves 0.2.
    const double whole = std::floor(static_cast<double>(tween.elapsed) / tween.duration);
    // Capped so that an endless tween's count cannot overflow.
    const double done = std::min<double>(tween.loopsDone + whole, std::numeric_limits<int>::max());
    tween.loopsDone = static_cast<int>(done);
    if (tween.loops >= 0 && tween.loopsDone >= tween.loops) {
      tween.loopsDone = tween.loops;
      Finish(tween, true);
      return;
    }
    tween.elapsed = std::fmod(tween.elapsed, tween.duration);  // restart, keeping the overshoot
  }
  if (!tween.apply(EaseValue(tween.ease, tween.elapsed / tween.duration))) tween.finished = true;
}

void TweenManager::Finish(TweenInstance& tween, bool withCallbacks) {
  // The completing flag stops recursion when a setter called by apply completes its own tween.
  if (tween.finished || tween.completing) return;
  tween.completing = true;
  bool alive = true;
  // Completed before it began: the start must be read before apply uses it.
  if (!tween.started) {
    tween.started = true;
    alive = tween.capture();
  }
  if (alive) alive = tween.apply(1.0f);
  if (tween.loops >= 0) tween.loopsDone = tween.loops;
  // Set before the callbacks, which therefore see their own tween as inactive.
  tween.finished = true;
  if (!alive || !withCallbacks) return;
  // Moved out first, so that whatever the callbacks do, each runs once.
  const auto callbacks = std::move(tween.onComplete);
  tween.onComplete.clear();
  for (const auto& callback : callbacks)
    callback();
}

std::vector<TweenHandle> TweenManager::TweensOf(EntityId target) const {
  std::vector<TweenHandle> found;
  if (!target) return found;
  for (const auto& tween : tweens_) {
    if (!tween->finished && tween->target == target) found.emplace_back(tween);
  }
  return found;
}

std::size_t TweenManager::ActiveCount() const {
  return static_cast<std::size_t>(
      std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return !t->finished; }));
}

int TweenManager::Complete(EntityId target, bool withCallbacks) {
  int n = 0;
  // Walks a separate list of handles, because callbacks may add tweens and reallocate tweens_.
  for (const TweenHandle& handle : TweensOf(target)) {
    handle.Complete(withCallbacks);
    ++n;
  }
  Compact();
  return n;
}

int TweenManager::Kill(EntityId target, bool complete) {
  int n = 0;
  for (const TweenHandle& handle : TweensOf(target)) {
    handle.Kill(complete);
    ++n;
  }
  Compact();
  return n;
}

void TweenManager::KillAll() {
  // Ends them in place, with no end values and no callbacks.
  for (const auto& tween : tweens_)
    tween->finished = true;
  Compact();
}

void TweenManager::Compact() {
  if (updating_ > 0) return;
  std::erase_if(tweens_, [](const auto& t) { return t->finished; });
}

}  // namespace engine
