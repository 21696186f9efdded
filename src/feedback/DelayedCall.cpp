/*
 * Both helpers that take seconds wrap them in the matching wait type and pass them to the general
 * overload, which checks the action, cleans the wait and creates the one coroutine that waits and
 * then calls.
 */
#include "feedback/DelayedCall.h"

#include <type_traits>
#include <utility>
#include <variant>

#include "feedback/SafeDuration.h"
#include "platform/log/Log.h"

namespace {

// Parameters are taken by value so that the coroutine frame owns them.
engine::Routine WaitThenCall(engine::WaitInstruction wait, std::function<void()> action) {
  co_await std::move(wait);
  action();
}

// Only the two waits measured in seconds are changed, so -2 s becomes 0 s; the other kinds pass
// through as given.
engine::WaitInstruction Sanitised(engine::WaitInstruction wait) {
  std::visit(
      [](auto& w) {
        using W = std::decay_t<decltype(w)>;
        if constexpr (std::is_same_v<W, engine::WaitSeconds> ||
                      std::is_same_v<W, engine::WaitRealSeconds>) {
          w.seconds = SafeDuration(w.seconds, "DelayedCall");
        }
      },
      wait);
  return wait;
}

}  // namespace

engine::Routine DelayedCall::InvokeAfter(float seconds, std::function<void()> action) {
  return InvokeAfter(engine::WaitSeconds{seconds}, std::move(action));
}

engine::Routine DelayedCall::InvokeAfterRealtime(float seconds, std::function<void()> action) {
  return InvokeAfter(engine::WaitRealSeconds{seconds}, std::move(action));
}

engine::Routine DelayedCall::InvokeAfter(engine::WaitInstruction wait,
                                         std::function<void()> action) {
  // Checked before the coroutine exists, because calling an empty std::function throws, and that
  // would surface only after the wait.
  if (!action) {
    engine::LogWarning("DelayedCall: no action given; nothing will be called");
    return {};
  }
  return WaitThenCall(Sanitised(std::move(wait)), std::move(action));
}
