/*
 * Fans each frame's delta time out to the registered machines through one event; the subscription
 * holds only a reference, so the machine must outlive its connection.
 */
#include "toolkits/statemachine/StateMachineUpdater.h"

#include "platform/scene/Scene.h"
#include "toolkits/statemachine/StateMachine.h"

namespace toolkits {

engine::Connection StateMachineUpdater::Register(StateMachine& machine) {
  return tick_.Subscribe([&machine](float seconds) { machine.Update(seconds); });
}

void StateMachineUpdater::Tick(float seconds) {
  tick_.Raise(seconds);
}

void StateMachineUpdater::OnUpdate() {
  Tick(GetScene().GetClock().DeltaTime());
}

}  // namespace toolkits
