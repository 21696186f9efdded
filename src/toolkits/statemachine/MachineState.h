#pragma once
// One state of a StateMachine. The machine owns it while it is on the stack.
//
// Hooks, in the order the machine calls them: OnEnter when the state goes onto the stack, OnPause
// when another is pushed over it, OnResume when that one is popped, OnExit when it leaves the
// stack (popped or replaced). OnUpdate runs for the top state only.

#include <string>

namespace toolkits {

class StateMachine;

class MachineState {
 public:
  explicit MachineState(std::string name) : name_(std::move(name)) {}
  virtual ~MachineState() = default;
  MachineState(const MachineState&) = delete;
  MachineState& operator=(const MachineState&) = delete;

  const std::string& Name() const { return name_; }

  virtual void OnEnter(StateMachine& /*machine*/) {}
  virtual void OnExit(StateMachine& /*machine*/) {}
  virtual void OnPause(StateMachine& /*machine*/) {}
  virtual void OnResume(StateMachine& /*machine*/) {}
  virtual void OnUpdate(StateMachine& /*machine*/, float /*seconds*/) {}

 private:
  std::string name_;
};

}  // namespace toolkits
