/*
 * Turns the planner's choices into changes of the mining world. Each step reads the world's facts,
 * asks for the next action and performs it by name. The goal covers a single delivery, so a met
 * goal leads to asking for the next order, which makes the goal false again.
 */
#include "toolkits/planning/MiningAgent.h"

#include "platform/log/Log.h"

namespace toolkits {
namespace {

constexpr const char* kGetTool = "GetTool";
constexpr const char* kMineOre = "MineOre";
constexpr const char* kGatherOre = "GatherOre";
constexpr const char* kDeliverOre = "DeliverOre";

}  // namespace

MiningAgent::MiningAgent(MiningWorld& world)
    : world_(world), planning_(Actions(), WorldState{{MiningWorld::kOreDelivered, true}}) {}

std::vector<PlanAction> MiningAgent::Actions() {
  using W = MiningWorld;
  // With a tool in stock, fetching, mining and delivering cost 2 + 3 + 1 = 6, against 8 + 1 = 9 by
  // hand; a tool already held brings it down to 4.
  return {
      {kGetTool, {{W::kHasTool, false}, {W::kToolInStock, true}}, {{W::kHasTool, true}}, 2.0f},
      {kMineOre, {{W::kHasTool, true}, {W::kHasOre, false}}, {{W::kHasOre, true}}, 3.0f},
      {kGatherOre, {{W::kHasOre, false}}, {{W::kHasOre, true}}, 8.0f},
      {kDeliverOre, {{W::kHasOre, true}}, {{W::kHasOre, false}, {W::kOreDelivered, true}}, 1.0f},
  };
}

const PlanAction* MiningAgent::Next() {
  return planning_.NextAction(world_.Facts());
}

MiningStep MiningAgent::Step() {
  MiningStep step;
  const WorldState facts = world_.Facts();
  const PlanAction* action = planning_.NextAction(facts);
  if (!action) {
    if (facts.Satisfies(planning_.Goal())) {
      // Taking a new order uses up a step: it returns with no action and neither flag set.
      step.done = !world_.NextOrder();
    } else {
      step.stuck = true;
    }
    return step;
  }
  step.action = action->name;
  if (Perform(action->name)) {
    // A blow that breaks the tool also counts as done. The plan moves on to delivering, whose
    // precondition fails without ore, so the next step plans again.
    planning_.ActionDone();
  } else {
    // The world said no; the next step plans from what it is now.
    engine::LogWarning("mining: {} could not be done", action->name);
  }
  return step;
}

bool MiningAgent::Run(int stepLimit) {
  for (int i = 0; i < stepLimit; ++i) {
    const MiningStep step = Step();
    if (step.done) return true;
    if (step.stuck) return false;
  }
  return false;
}

bool MiningAgent::Perform(const std::string& action) {
  if (action == kGetTool) return world_.TakeTool();
  if (action == kMineOre) return world_.MineOre();
  if (action == kGatherOre) return world_.GatherOre();
  if (action == kDeliverOre) return world_.DeliverOre();
  return false;
}

}  // namespace toolkits
