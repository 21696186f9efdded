#pragma once
// A control that a gesture in progress can switch off, so that a swipe over it does not also
// press it. The gesture capturer above it blocks it when its gesture starts and unblocks it at the
// end of the frame in which the gesture ends.

namespace Nuboworks::Panels {

class NuboGestureCapturer;

class IEventBlocker {
 public:
  virtual ~IEventBlocker() = default;
  virtual void BlockEvents(NuboGestureCapturer* gestureCapturer) = 0;
  virtual void UnblockEvents(NuboGestureCapturer* gestureCapturer) = 0;
};

}  // namespace Nuboworks::Panels
