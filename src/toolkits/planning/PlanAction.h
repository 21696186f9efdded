#pragma once
// Something an agent can do: when it may (preconditions), what it changes (effects) and what it
// costs. Small plain types of the planner.

#include <string>
#include <vector>

#include "toolkits/planning/WorldState.h"

namespace toolkits {

struct PlanAction {
  std::string name;
  WorldState preconditions;
  WorldState effects;
  float cost = 1.0f;  // positive and finite, or the planner leaves the action out
};

// A way to the goal: the actions' names in the order to do them, and what they cost together.
struct Plan {
  std::vector<std::string> actions;
  float cost = 0.0f;
  // "A > B > C (cost 7)"; "(nothing to do)" for an empty plan.
  std::string Describe() const;
};

}  // namespace toolkits
