#pragma once
// A weak handle on one tween, for setting it up fluently and for stopping it early:
//
//   engine::Tween::Move(transform, to, 0.4f).SetEase(engine::Ease::OutBack).SetDelay(0.2f)
//       .OnComplete([] { ... });
//
// Every call on a handle whose tween has finished (or that never had one) is ignored. Settings
// made after the tween has started apply from then on.

#include <functional>
#include <memory>

#include "platform/scene/Ref.h"
#include "platform/tween/Ease.h"

namespace engine {

struct TweenInstance;

class TweenHandle {
 public:
  TweenHandle() = default;
  explicit TweenHandle(std::weak_ptr<TweenInstance> tween) : tween_(std::move(tween)) {}

  TweenHandle SetEase(Ease ease) const;
  // Game seconds (or real seconds for a real-time tween) before it starts; once, not per loop.
  TweenHandle SetDelay(float seconds) const;
  // Runs `loops` times, each from the start value again; -1 loops forever, 0 counts as 1.
  TweenHandle SetLoops(int loops) const;
  // On real time the tween ignores the time scale (and runs on while the game is paused).
  TweenHandle SetRealTime(bool realTime = true) const;
  // Ties the tween to an object or component: it stops, without callbacks, once that is gone,
  // and is found by it. Transform and fade tweens are tied to their target already.
  TweenHandle SetTarget(const SceneEntity& target) const;
  // Called once, when the last loop ends (or on Complete(true)); several run in the order added.
  TweenHandle OnComplete(std::function<void()> callback) const;

  // Stops where it is; with complete, jumps to the end first (and runs the completion callbacks).
  void Kill(bool complete = false) const;
  // Jumps to the end (of the current loop when looping forever) and stops.
  void Complete(bool withCallbacks = true) const;
  // Running or waiting for its delay.
  bool IsActive() const;
  int CompletedLoops() const;
  float Duration() const;

  friend bool operator==(const TweenHandle& a, const TweenHandle& b) {
    return !a.tween_.owner_before(b.tween_) && !b.tween_.owner_before(a.tween_);
  }

 private:
  std::shared_ptr<TweenInstance> Live() const;

  std::weak_ptr<TweenInstance> tween_;
};

}  // namespace engine
