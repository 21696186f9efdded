#pragma once
// Mixed into a component to receive clip events by name. The event lives only for the call.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/anim/AnimationEvent.h"

namespace engine {

class AnimationEventReceiver {
 public:
  virtual ~AnimationEventReceiver() = default;

  // Calls the hook bound to the event's function; false when this receiver has none.
  bool ReceiveAnimationEvent(const AnimationEvent& event) {
    bool handled = false;
    for (const auto& [name, hook] : hooks_) {
      if (name == event.function) {
        hook(event);
        handled = true;
      }
    }
    return handled;
  }

 protected:
  AnimationEventReceiver() = default;
  AnimationEventReceiver(const AnimationEventReceiver&) = default;
  AnimationEventReceiver& operator=(const AnimationEventReceiver&) = default;

  void BindAnimationHook(std::string name, std::function<void(const AnimationEvent&)> hook) {
    hooks_.emplace_back(std::move(name), std::move(hook));
  }

 private:
  std::vector<std::pair<std::string, std::function<void(const AnimationEvent&)>>> hooks_;
};

}  // namespace engine
