/*
 * Gives callers weak access to an instance the manager owns. Setters change the live instance in
 * place and return a copy of the handle for chaining. Stopping marks the instance finished, and
 * the manager drops it from its list later.
 */
#include "platform/tween/TweenHandle.h"

#include <algorithm>
#include <cmath>

#include "platform/log/Log.h"
#include "platform/tween/TweenInstance.h"
#include "platform/tween/TweenManager.h"

namespace engine {

// A finished tween can stay in the manager's list until the next compaction, so the flag is
// checked as well as the pointer.
std::shared_ptr<TweenInstance> TweenHandle::Live() const {
  auto tween = tween_.lock();
  if (!tween || tween->finished) return nullptr;
  return tween;
}

TweenHandle TweenHandle::SetEase(Ease ease) const {
  if (auto t = Live()) t->ease = ease;
  return *this;
}

TweenHandle TweenHandle::SetDelay(float seconds) const {
  if (auto t = Live()) {
    if (!std::isfinite(seconds) || seconds < 0) {
      LogWarning("tween: a delay of {} seconds was ignored", seconds);
      return *this;
    }
    t->delay = seconds;
  }
  return *this;
}

TweenHandle TweenHandle::SetLoops(int loops) const {
  // Any negative count becomes -1, forever, and 0 becomes 1.
  if (auto t = Live()) t->loops = loops < 0 ? -1 : std::max(1, loops);
  return *this;
}

TweenHandle TweenHandle::SetRealTime(bool realTime) const {
  if (auto t = Live()) t->realTime = realTime;
  return *this;
}

TweenHandle TweenHandle::SetTarget(const SceneEntity& target) const {
  if (auto t = Live()) t->target = target.Id();
  return *this;
}

TweenHandle TweenHandle::OnComplete(std::function<void()> callback) const {
  if (auto t = Live(); t && callback) t->onComplete.push_back(std::move(callback));
  return *this;
}

void TweenHandle::Kill(bool complete) const {
  auto t = Live();
  if (!t) return;
  if (complete) {
    TweenManager::Finish(*t, true);
  } else {
    // Just a flag, so this can be called from a callback in the middle of an update pass.
    t->finished = true;
  }
}

void TweenHandle::Complete(bool withCallbacks) const {
  if (auto t = Live()) TweenManager::Finish(*t, withCallbacks);
}

bool TweenHandle::IsActive() const {
  return Live() != nullptr;
}

// Still answers for a finished tween while its instance exists, then returns 0.
int TweenHandle::CompletedLoops() const {
  auto t = tween_.lock();
  return t ? t->loopsDone : 0;
}

float TweenHandle::Duration() const {
  auto t = tween_.lock();
  return t ? t->duration : 0.0f;
}

}  // namespace engine
