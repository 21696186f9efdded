#include "toolkits/planning/PlanningAgent.h"

namespace toolkits {

PlanningAgent::PlanningAgent(std::vector<PlanAction> actions, WorldState goal)
    : actions_(std::move(actions)), goal_(std::move(goal)) {}

void PlanningAgent::SetGoal(WorldState goal) {
  goal_ = std::move(goal);
  stale_ = true;
}

void PlanningAgent::SetActions(std::vector<PlanAction> actions) {
  actions_ = std::move(actions);
  stale_ = true;
}

const PlanAction* PlanningAgent::NextAction(const WorldState& world) {
  if (world.Satisfies(goal_)) {
    remaining_.clear();
    return nullptr;
  }
  // A world that had no way to the goal is not searched again until it changes.
  const bool replan = stale_ || (planned_ ? !PlanStillGood(world) : world != plannedOn_);
  if (replan) MakePlan(world);
  if (!planned_ || remaining_.empty()) return nullptr;
  return Find(remaining_.front());
}

void PlanningAgent::ActionDone() {
  if (!remaining_.empty()) remaining_.erase(remaining_.begin());
}

bool PlanningAgent::PlanStillGood(const WorldState& world) const {
  if (!planned_ || remaining_.empty()) return false;
  // What is left must still work from the world as it is now, each action in its turn.
  WorldState ahead = world;
  for (const std::string& name : remaining_) {
    const PlanAction* action = Find(name);
    if (!action || !ahead.Satisfies(action->preconditions)) return false;
    ahead = ahead.With(action->effects);
  }
  return ahead.Satisfies(goal_);
}

void PlanningAgent::MakePlan(const WorldState& world) {
  std::optional<Plan> plan = planner_.FindPlan(world, goal_, actions_);
  ++plansMade_;
  stale_ = false;
  planned_ = plan.has_value();
  remaining_ = plan ? plan->actions : std::vector<std::string>{};
  plannedOn_ = world;
  PlanMade.Raise(plan);
}

const PlanAction* PlanningAgent::Find(const std::string& name) const {
  for (const PlanAction& action : actions_) {
    if (action.name == name) return &action;
  }
  return nullptr;
}

}  // namespace toolkits
