#pragma once
// Follows plans towards a goal and plans again when needed: the first time it is asked, after the
// goal or the actions change, and whenever what is left of its plan no longer works from the world
// as it is now (an action's preconditions would fail on the way, or the goal would not hold at
// the end: a tool broke, ore was taken). Changes the plan does not depend on leave it be.

#include <optional>
#include <string>
#include <vector>

#include "platform/scene/Event.h"
#include "toolkits/planning/PlanAction.h"
#include "toolkits/planning/Planner.h"
#include "toolkits/planning/WorldState.h"

namespace toolkits {

class PlanningAgent {
 public:
  PlanningAgent(std::vector<PlanAction> actions, WorldState goal);

  void SetGoal(WorldState goal);
  const WorldState& Goal() const { return goal_; }
  void SetActions(std::vector<PlanAction> actions);

  // The action to do now in this world, planning first when needed; none when the goal holds or
  // no plan reaches it.
  const PlanAction* NextAction(const WorldState& world);
  // The action NextAction gave has been done; the plan moves on.
  void ActionDone();

  // What is left of the current plan (its first action is the one under way).
  const std::vector<std::string>& RemainingActions() const { return remaining_; }
  bool HasPlan() const { return planned_; }
  int PlansMade() const { return plansMade_; }

  // Raised with every plan made, and with none when planning found no way to the goal.
  engine::Event<const std::optional<Plan>&> PlanMade;

 private:
  bool PlanStillGood(const WorldState& world) const;
  void MakePlan(const WorldState& world);
  const PlanAction* Find(const std::string& name) const;

  Planner planner_;
  std::vector<PlanAction> actions_;
  WorldState goal_;
  std::vector<std::string> remaining_;
  WorldState plannedOn_;  // the world the last search started from
  bool planned_ = false;
  bool stale_ = true;
  int plansMade_ = 0;
};

}  // namespace toolkits
