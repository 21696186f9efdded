/*
 * Runs a stack of states whose changes are made one at a time. The public calls wrap a request and
 * hand it to Ask, which queues it while inHook_ is set and otherwise applies it and then drains
 * the queue. Apply turns a request into PushNow and PopNow calls plus the pause and resume hooks.
 * inHook_ is raised around each hook, so whatever a hook asks for waits in pending_ until the
 * running change is done.
 */
#include "toolkits/statemachine/StateMachine.h"

#include "platform/log/Log.h"

namespace toolkits {

StateMachine::~StateMachine() {
  pending_.clear();
  inHook_ = true;  // exits may not start anything new now
  while (!stack_.empty())
    PopNow();
}

void StateMachine::Push(std::unique_ptr<MachineState> state) {
  if (!state) {
    engine::LogWarning("state machine: no state to push");
    return;
  }
  Ask(Op::Push, std::move(state));
}

void StateMachine::Pop() {
  Ask(Op::Pop, nullptr);
}

void StateMachine::Replace(std::unique_ptr<MachineState> state) {
  if (!state) {
    engine::LogWarning("state machine: no state to replace the top with");
    return;
  }
  Ask(Op::Replace, std::move(state));
}

void StateMachine::Clear() {
  Ask(Op::Clear, nullptr);
}

void StateMachine::Update(float seconds) {
  // A hook that calls Update again returns here, so updates never nest.
  if (inHook_ || stack_.empty()) return;
  inHook_ = true;
  stack_.back()->OnUpdate(*this, seconds);
  inHook_ = false;
  while (!pending_.empty()) {
    Request next = std::move(pending_.front());
    pending_.pop_front();
    Apply(std::move(next));
  }
}

std::vector<std::string> StateMachine::StateNames() const {
  std::vector<std::string> names;
  for (auto it = stack_.rbegin(); it != stack_.rend(); ++it)
    names.push_back((*it)->Name());
  return names;
}

void StateMachine::Ask(Op op, std::unique_ptr<MachineState> state) {
  Request request{op, std::move(state)};
  if (inHook_) {
    pending_.push_back(std::move(request));
    return;
  }
  Apply(std::move(request));
  // Hooks run by that change may have asked for more.
  while (!pending_.empty()) {
    Request next = std::move(pending_.front());
    pending_.pop_front();
    Apply(std::move(next));
  }
}

void StateMachine::Apply(Request request) {
  switch (request.op) {
    case Op::Push:
      if (!stack_.empty()) {
        inHook_ = true;
        stack_.back()->OnPause(*this);
        inHook_ = false;
      }
      PushNow(std::move(request.state));
      break;
    case Op::Pop:
      if (stack_.empty()) return;
      PopNow();
      if (!stack_.empty()) {
        inHook_ = true;
        stack_.back()->OnResume(*this);
        inHook_ = false;
      }
      break;
    case Op::Replace:
      // The state below gets no OnResume, since the new top covers it again at once.
      if (!stack_.empty()) PopNow();
      PushNow(std::move(request.state));
      break;
    case Op::Clear:
      while (!stack_.empty())
        PopNow();
      break;
  }
}

void StateMachine::PopNow() {
  // Restored rather than cleared afterwards, because the destructor calls this with the flag
  // already set and needs it to stay set between exits.
  const bool wasInHook = inHook_;
  inHook_ = true;
  stack_.back()->OnExit(*this);
  inHook_ = wasInHook;
  // The state is freed only here, after its OnExit has returned.
  stack_.pop_back();
}

void StateMachine::PushNow(std::unique_ptr<MachineState> state) {
  stack_.push_back(std::move(state));
  inHook_ = true;
  stack_.back()->OnEnter(*this);
  inHook_ = false;
}

}  // namespace toolkits
