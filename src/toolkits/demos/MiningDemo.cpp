/*
 * Runs a mining agent's plan as a stack of states and prints its progress. Deciding stays at the
 * bottom: when the agent has a next action it pushes a Working, which waits out the cost, steps
 * the agent once and pops, handing control back. When there is no action, Deciding steps the agent
 * itself, and a result of done or stuck records the end and clears the machine.
 */
#include "toolkits/demos/MiningDemo.h"

#include <cstdio>
#include <string>

#include <fmt/format.h>

#include "platform/scene/Scene.h"
#include "toolkits/statemachine/StateMachineUpdater.h"

namespace toolkits {
namespace {

// Works at one action for as long as it costs, then does it and gives way.
class Working final : public MachineState {
 public:
  Working(MiningDemo& demo, std::string action, float seconds)
      : MachineState("Working"), demo_(demo), action_(std::move(action)), seconds_(seconds) {}

  void OnEnter(StateMachine& /*machine*/) override { demo_.Report(fmt::format("  {}", action_)); }
  void OnUpdate(StateMachine& machine, float seconds) override {
    elapsed_ += seconds;
    if (elapsed_ < seconds_) return;
    const MiningWorld* world = demo_.World();
    // The counts are read before the step because the step can change the world; only a rise
    // across it is reported.
    const int broken = world ? world->ToolsBroken() : 0;
    const int delivered = world ? world->Delivered() : 0;
    demo_.Agent().Step();
    if (world && world->ToolsBroken() > broken) demo_.Report("  the tool broke");
    if (world && world->Delivered() > delivered)
      demo_.Report(fmt::format("delivered {} of {}", world->Delivered(), world->OrdersWanted()));
    // Pop comes last, as the machine owns this state and it may not outlive the call.
    machine.Pop();
  }

 private:
  MiningDemo& demo_;  // owns the machine that owns this state
  std::string action_;
  float seconds_;
  float elapsed_ = 0.0f;
};

// Picks what to do next: work at the plan's next action, take the next order, or stop.
class Deciding final : public MachineState {
 public:
  explicit Deciding(MiningDemo& demo) : MachineState("Deciding"), demo_(demo) {}

  void OnUpdate(StateMachine& machine, float /*seconds*/) override {
    if (const PlanAction* next = demo_.Agent().Next()) {
      machine.Push(std::make_unique<Working>(demo_, next->name, next->cost));
      return;
    }
    const MiningStep step = demo_.Agent().Step();
    if (step.done || step.stuck) {
      demo_.Finish(step.stuck);
      machine.Clear();
    }
  }

 private:
  MiningDemo& demo_;
};

}  // namespace

int MiningDemo::PlansMade() const {
  return agent_ ? agent_->Planning().PlansMade() : 0;
}

void MiningDemo::OnCreate() {
  world_ = std::make_unique<MiningWorld>(settings);
  agent_ = std::make_unique<MiningAgent>(*world_);
  // Subscribed before the first state is pushed, so that the first plan Deciding brings about is
  // reported too.
  plans_ = agent_->Planning().PlanMade.Subscribe([this](const std::optional<Plan>& plan) {
    Report(fmt::format("plan: {}", plan ? plan->Describe() : "no way to the goal"));
  });
  machine_.Push(std::make_unique<Deciding>(*this));
  // Without an updater nothing here ticks the machine, and it stays at Deciding.
  if (StateMachineUpdater* ticker = updater.Get()) ticks_ = ticker->Register(machine_);
}

void MiningDemo::Report(const std::string& line) const {
  std::fputs((line + "\n").c_str(), stdout);
}

void MiningDemo::Finish(bool stuck) {
  finished_ = true;
  stuck_ = stuck;
}

}  // namespace toolkits
