#pragma once
// A goal-oriented action planner: searches forward from the world as it is, through the actions
// whose preconditions hold, for the cheapest sequence after which the goal holds.
//
// Uniform-cost search over world states, so the plan returned is a cheapest one; among plans of
// equal cost the one whose actions come first in the list wins, so a search is reproducible. A
// search that would visit more than the limit of states gives up (no plan, with a log line)
// rather than run on.

#include <cstddef>
#include <optional>
#include <span>

#include "toolkits/planning/PlanAction.h"
#include "toolkits/planning/WorldState.h"

namespace toolkits {

class Planner {
 public:
  static constexpr std::size_t kDefaultStateLimit = 20000;

  explicit Planner(std::size_t stateLimit = kDefaultStateLimit) : stateLimit_(stateLimit) {}

  // An empty plan when the goal holds already; none when no sequence of the actions reaches it.
  std::optional<Plan> FindPlan(const WorldState& start, const WorldState& goal,
                               std::span<const PlanAction> actions) const;

 private:
  std::size_t stateLimit_;
};

}  // namespace toolkits
