#pragma once
// One running tween: its timing, its callbacks and what it does to its target. Owned by the
// TweenManager; reached elsewhere through a TweenHandle. Tween kinds are built in Tween.cpp.

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/scene/Ref.h"
#include "platform/tween/Ease.h"

namespace engine {

struct TweenInstance {
  // Reads the start value; called once, when the delay is over (or on complete-now before that).
  // Returns false when the target is gone.
  std::function<bool()> capture;
  // Sets the value for an eased progress (1 is the end, exactly). False when the target is gone.
  std::function<bool(float)> apply;
  std::vector<std::function<void()>> onComplete;

  EntityId target;  // none: lives until done or killed
  float duration = 0;
  float delay = 0;
  Ease ease = Ease::OutQuad;
  int loops = 1;  // -1: forever
  bool realTime = false;

  // State, kept by the manager.
  std::uint64_t createdFrame = 0;
  float elapsed = 0;  // within the current loop, after the delay
  float delayed = 0;  // of the delay, how much has passed
  int loopsDone = 0;
  bool started = false;
  bool finished = false;  // completed or killed: never touched again
  bool completing = false;
};

}  // namespace engine
