#pragma once
// A stack of states: the top one runs, the ones below wait paused under it.
//
// Push, Pop and Replace asked for from inside a hook of one of the machine's own states wait until
// that hook returns, then run in the order asked, so a state can pop itself from its OnUpdate
// without being freed under its own feet.

#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "toolkits/statemachine/MachineState.h"

namespace toolkits {

class StateMachine {
 public:
  StateMachine() = default;
  // Exits every state still on the stack, top first.
  ~StateMachine();
  StateMachine(const StateMachine&) = delete;
  StateMachine& operator=(const StateMachine&) = delete;

  // A null state is ignored with a log line.
  void Push(std::unique_ptr<MachineState> state);
  // Popping an empty machine does nothing.
  void Pop();
  // Swaps the top state for another; on an empty machine it is a push.
  void Replace(std::unique_ptr<MachineState> state);
  // Pops everything, top first.
  void Clear();

  // Runs the top state's OnUpdate.
  void Update(float seconds);

  bool Empty() const { return stack_.empty(); }
  std::size_t Depth() const { return stack_.size(); }
  // None when empty.
  MachineState* Top() const { return stack_.empty() ? nullptr : stack_.back().get(); }
  // Top first, for logs and tests.
  std::vector<std::string> StateNames() const;

 private:
  enum class Op { Push, Pop, Replace, Clear };
  struct Request {
    Op op;
    std::unique_ptr<MachineState> state;
  };

  void Ask(Op op, std::unique_ptr<MachineState> state);
  void Apply(Request request);
  void PopNow();
  void PushNow(std::unique_ptr<MachineState> state);

  std::vector<std::unique_ptr<MachineState>> stack_;
  std::deque<Request> pending_;
  bool inHook_ = false;
};

}  // namespace toolkits
