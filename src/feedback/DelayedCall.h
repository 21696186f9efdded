#pragma once
// Calls an action once after a wait. Each helper returns a routine; start it on the component
// whose life the call should follow:
//
//   StartRoutine(DelayedCall::InvokeAfter(0.5f, [this] { Hide(); }));
//
// The call is dropped if that component is destroyed or its object deactivated first. An empty
// action gives an empty routine (nothing to start); a NaN or infinite wait counts as 0 s.

#include <functional>

#include "platform/scene/Routine.h"

class DelayedCall {
 public:
  DelayedCall() = delete;

  // After `seconds` of game time (scaled by the time scale).
  static engine::Routine InvokeAfter(float seconds, std::function<void()> action);
  // After `seconds` of real time, whatever the time scale.
  static engine::Routine InvokeAfterRealtime(float seconds, std::function<void()> action);
  // After the given engine wait: a frame, seconds, the end of the frame, a physics step or a
  // condition.
  static engine::Routine InvokeAfter(engine::WaitInstruction wait, std::function<void()> action);
};
