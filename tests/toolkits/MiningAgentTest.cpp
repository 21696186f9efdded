/*
 * Runs the planning agents through small worlds and checks when they plan, not just what they
 * achieve. The mining tests record a description of each plan announced by PlanMade while Run
 * works towards the deliveries, so the list shows how the agent reacts to a broken tool or an
 * empty smithy. The last test asks a bare PlanningAgent for actions by hand and counts its
 * searches.
 */
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "toolkits/planning/MiningAgent.h"
#include "toolkits/planning/MiningWorld.h"
#include "toolkits/planning/PlanningAgent.h"

namespace {

using toolkits::MiningAgent;
using toolkits::MiningSettings;
using toolkits::MiningWorld;
using toolkits::Plan;

// The first tool yields two ores, one for each of the first two plans. The third plan still counts
// on it and fails at the blow that breaks it, so a fourth starts with GetTool. The costs show the
// fetching: 6 with it, 4 without.
TEST(MiningAgentTest, FinishesItsDeliveriesAfterItsToolBreaks) {
  MiningWorld world(MiningSettings{2, 2, 3});
  MiningAgent agent(world);
  std::vector<std::string> plans;
  engine::ScopedConnection heard = agent.Planning().PlanMade.Subscribe(
      [&](const std::optional<Plan>& plan) { plans.push_back(plan ? plan->Describe() : "none"); });

  ASSERT_TRUE(agent.Run(100));
  EXPECT_EQ(world.Delivered(), 3);
  EXPECT_EQ(world.ToolsBroken(), 1);
  // The tool breaks on its third blow, mining nothing: the agent plans again and fetches another.
  EXPECT_EQ(plans,
            (std::vector<std::string>{
                "GetTool > MineOre > DeliverOre (cost 6)", "MineOre > DeliverOre (cost 4)",
                "MineOre > DeliverOre (cost 4)", "GetTool > MineOre > DeliverOre (cost 6)"}));
}

// One tool, good for one ore, and two deliveries. The second plan fails when the tool breaks, and
// no other is left to fetch. Gathering by hand costs 9 against 6 with a fetched tool, so it is
// chosen last.
TEST(MiningAgentTest, GathersByHandOnceTheSmithyIsEmpty) {
  MiningWorld world(MiningSettings{1, 1, 2});
  MiningAgent agent(world);
  std::vector<std::string> plans;
  engine::ScopedConnection heard = agent.Planning().PlanMade.Subscribe(
      [&](const std::optional<Plan>& plan) { plans.push_back(plan ? plan->Describe() : "none"); });

  ASSERT_TRUE(agent.Run(100));
  EXPECT_EQ(world.Delivered(), 2);
  EXPECT_EQ(plans, (std::vector<std::string>{"GetTool > MineOre > DeliverOre (cost 6)",
                                             "MineOre > DeliverOre (cost 4)",
                                             "GatherOre > DeliverOre (cost 9)"}));
}

TEST(PlanningAgentTest, ReplansOnlyWhenThePlanStopsWorking) {
  // A single action without preconditions, so a plan exists from any state and the count depends
  // on replanning alone.
  toolkits::PlanningAgent agent({{"Walk", {}, {{"there", true}}, 1}}, {{"there", true}});
  const toolkits::WorldState here{{"there", false}};
  ASSERT_NE(agent.NextAction(here), nullptr);
  // A fact the plan does not depend on changes: the plan stands.
  ASSERT_NE(agent.NextAction({{"there", false}, {"raining", true}}), nullptr);
  EXPECT_EQ(agent.PlansMade(), 1);

  // A goal no action reaches: one search, not one per ask, until the world changes.
  agent.SetGoal({{"moon", true}});
  EXPECT_EQ(agent.NextAction(here), nullptr);
  EXPECT_EQ(agent.NextAction(here), nullptr);
  // One search for the first goal and one for the unreachable one; the second ask reuses the
  // failure.
  EXPECT_EQ(agent.PlansMade(), 2);
  // An unrelated fact leaves a working plan alone but reopens a failed search, since any change
  // might have made the goal reachable.
  EXPECT_EQ(agent.NextAction({{"there", false}, {"wet", true}}), nullptr);
  EXPECT_EQ(agent.PlansMade(), 3);
}

}  // namespace
