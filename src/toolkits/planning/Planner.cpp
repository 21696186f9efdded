/*
 * Finds a cheapest action sequence by expanding world states in order of cost. Each node remembers
 * its parent and the action that led to it, while a map keeps the lowest cost known per state.
 * Outdated queue entries are skipped when popped, not removed.
 */
#include "toolkits/planning/Planner.h"

#include <cmath>
#include <map>
#include <queue>
#include <tuple>
#include <vector>

#include "platform/log/Log.h"

namespace toolkits {
namespace {

struct SearchNode {
  WorldState state;
  float cost = 0.0f;
  int parent = -1;  // index into the node list
  int action = -1;  // index into the actions
};

struct Frontier {
  float cost;
  std::size_t order;  // ties go to the node found first
  int node;
  // Used through std::greater, this puts the lowest cost on top of the queue instead of the
  // highest.
  bool operator>(const Frontier& other) const {
    return std::tie(cost, order) > std::tie(other.cost, other.order);
  }
};

bool Usable(const PlanAction& action) {
  return std::isfinite(action.cost) && action.cost > 0.0f;
}

}  // namespace

std::optional<Plan> Planner::FindPlan(const WorldState& start, const WorldState& goal,
                                      std::span<const PlanAction> actions) const {
  for (const PlanAction& action : actions) {
    if (!Usable(action))
      engine::LogWarning("planner: action \"{}\" has cost {}, left out", action.name, action.cost);
  }

  std::vector<SearchNode> nodes{{start, 0.0f, -1, -1}};
  std::map<WorldState, float> cheapest{{start, 0.0f}};
  std::priority_queue<Frontier, std::vector<Frontier>, std::greater<>> frontier;
  std::size_t order = 0;
  frontier.push({0.0f, order++, 0});

  while (!frontier.empty()) {
    const Frontier next = frontier.top();
    frontier.pop();
    // A cheaper way to this state was found after this entry was queued.
    if (next.cost > cheapest[nodes[static_cast<std::size_t>(next.node)].state]) continue;
    // The goal is tested on leaving the queue, not on entering it, since a cheaper way may still
    // be waiting. Delivering with a fetched tool, at 6, comes out before gathering by hand, at 8,
    // is even expanded.
    if (nodes[static_cast<std::size_t>(next.node)].state.Satisfies(goal)) {
      Plan plan;
      plan.cost = next.cost;
      // Walks back from the goal to the start node, whose parent is -1, so each name goes in at
      // the front.
      for (int at = next.node; nodes[static_cast<std::size_t>(at)].parent >= 0;
           at = nodes[static_cast<std::size_t>(at)].parent) {
        const int action = nodes[static_cast<std::size_t>(at)].action;
        plan.actions.insert(plan.actions.begin(), actions[static_cast<std::size_t>(action)].name);
      }
      return plan;
    }
    for (std::size_t i = 0; i < actions.size(); ++i) {
      const PlanAction& action = actions[i];
      // Fetched anew for each action, because the push_back below may reallocate the nodes and
      // leave an older reference dangling.
      const WorldState& here = nodes[static_cast<std::size_t>(next.node)].state;
      if (!Usable(action) || !here.Satisfies(action.preconditions)) continue;
      WorldState after = here.With(action.effects);
      const float cost = next.cost + action.cost;
      const auto known = cheapest.find(after);
      // An equal cost is also dropped, so the way found first stays.
      if (known != cheapest.end() && known->second <= cost) continue;
      if (nodes.size() >= stateLimit_) {
        engine::LogWarning("planner: gave up after {} world states", nodes.size());
        return std::nullopt;
      }
      cheapest[after] = cost;
      nodes.push_back({std::move(after), cost, next.node, static_cast<int>(i)});
      frontier.push({cost, order++, static_cast<int>(nodes.size() - 1)});
    }
  }
  return std::nullopt;
}

}  // namespace toolkits
