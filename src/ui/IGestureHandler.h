#pragma once
// What a gesture capturer tells the components of its object (or of the nearest ancestor that has
// handlers): a press began, whether it became the capturer's gesture, and when that gesture
// starts and ends.

namespace Nuboworks::Panels {

class IGestureHandler {
 public:
  virtual ~IGestureHandler() = default;
  virtual void OnGestureAttemptBegin() {}
  virtual void OnGestureAttemptEnd(bool /*result*/) {}
  virtual void OnGestureStart() {}
  virtual void OnGestureEnd() {}
};

}  // namespace Nuboworks::Panels
