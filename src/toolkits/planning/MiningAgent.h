#pragma once
// The mining example agent: fetches a tool, mines ore and delivers it, order after order, by the
// plans of a PlanningAgent. Mining with a tool is cheaper than gathering ore by hand, so it
// fetches one while the smithy has any; when its tool breaks it plans again.

#include <string>
#include <vector>

#include "toolkits/planning/MiningWorld.h"
#include "toolkits/planning/PlanningAgent.h"

namespace toolkits {

// What one step did.
struct MiningStep {
  std::string action;  // empty when no action was done
  bool done = false;   // every order is met
  bool stuck = false;  // no plan reaches the goal
};

class MiningAgent {
 public:
  // The world outlives the agent.
  explicit MiningAgent(MiningWorld& world);

  static std::vector<PlanAction> Actions();

  // The action the next step will do (planning first when needed); none when the order is met or
  // no plan reaches it.
  const PlanAction* Next();
  // Does the next action of the plan (planning first when needed), or takes the next order.
  MiningStep Step();
  // Steps until every order is met, the agent is stuck, or the step limit is reached; true when
  // every order was met.
  bool Run(int stepLimit);

  PlanningAgent& Planning() { return planning_; }

 private:
  bool Perform(const std::string& action);

  MiningWorld& world_;
  PlanningAgent planning_;
};

}  // namespace toolkits
