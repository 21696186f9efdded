#pragma once
// The one object that ticks every registered state machine each frame, in the order they
// registered, with the frame's game time.
//
// Registration hands back a connection: keep it in an engine::ScopedConnection declared after the
// machine, so the machine leaves the updater before it goes. Either may outlive the other.

#include "platform/scene/Component.h"
#include "platform/scene/Event.h"

namespace toolkits {

class StateMachine;

class StateMachineUpdater final : public engine::Component {
 public:
  [[nodiscard]] engine::Connection Register(StateMachine& machine);

  // Ticks every machine by the given seconds; OnUpdate does it with the frame's delta time.
  void Tick(float seconds);

  void OnUpdate() override;

 private:
  engine::Event<float> tick_;
};

}  // namespace toolkits
