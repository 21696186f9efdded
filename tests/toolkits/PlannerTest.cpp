#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "toolkits/planning/Planner.h"

namespace {

using toolkits::Plan;
using toolkits::PlanAction;
using toolkits::Planner;
using toolkits::WorldState;

struct PlannerCase {
  std::string name;
  WorldState start;
  WorldState goal;
  std::vector<PlanAction> actions;
  std::optional<std::vector<std::string>> plan;  // none: no plan
  float cost = 0.0f;
  friend void PrintTo(const PlannerCase& c, std::ostream* out) { *out << c.name; }
};

// A fire to light: the cheap way needs a match that must be bought first.
const std::vector<PlanAction> kFire = {
    {"BuyMatches", {{"coin", true}}, {{"matches", true}, {"coin", false}}, 1},
    {"StrikeMatch", {{"matches", true}}, {{"fire", true}}, 1},
    {"RubSticks", {{"sticks", true}}, {{"fire", true}}, 5},
    {"GatherSticks", {}, {{"sticks", true}}, 2},
};

class PlannerCases : public testing::TestWithParam<PlannerCase> {};

TEST_P(PlannerCases, FindsTheCheapestPlanOrNone) {
  const PlannerCase& c = GetParam();
  const std::optional<Plan> plan = Planner().FindPlan(c.start, c.goal, c.actions);
  ASSERT_EQ(plan.has_value(), c.plan.has_value()) << (plan ? plan->Describe() : "no plan");
  if (!plan) return;
  EXPECT_EQ(plan->actions, *c.plan);
  EXPECT_FLOAT_EQ(plan->cost, c.cost);
}

INSTANTIATE_TEST_SUITE_P(
    Worlds, PlannerCases,
    testing::Values(
        PlannerCase{"GoalHoldsAlready", {{"fire", true}}, {{"fire", true}}, kFire, {{}}, 0},
        // Two steps at 2 beat one at 5 after gathering (7).
        PlannerCase{"CheaperLongerPlanWins",
                    {{"coin", true}},
                    {{"fire", true}},
                    kFire,
                    {{"BuyMatches", "StrikeMatch"}},
                    2},
        PlannerCase{"FallsBackWhenTheCheapWayIsShut",
                    {{"coin", false}},
                    {{"fire", true}},
                    kFire,
                    {{"GatherSticks", "RubSticks"}},
                    7},
        // Goal facts that are false must be made false, and unknown facts satisfy nothing.
        PlannerCase{"FalseGoalFactAndSpentCoin",
                    {{"coin", true}},
                    {{"fire", true}, {"coin", false}},
                    kFire,
                    {{"BuyMatches", "StrikeMatch"}},
                    2},
        PlannerCase{
            "NoActionReachesTheGoal", {{"coin", true}}, {{"water", true}}, kFire, std::nullopt, 0},
        // An action whose preconditions never hold is no way there.
        PlannerCase{"UnreachablePrecondition",
                    {},
                    {{"door", true}},
                    {{"OpenDoor", {{"key", true}}, {{"door", true}}, 1}},
                    std::nullopt,
                    0},
        // Bad costs are left out, so the dearer sound action is taken.
        PlannerCase{"BadCostsAreLeftOut",
                    {},
                    {{"done", true}},
                    {{"Free", {}, {{"done", true}}, 0},
                     {"Negative", {}, {{"done", true}}, -3},
                     {"NotANumber", {}, {{"done", true}}, std::numeric_limits<float>::quiet_NaN()},
                     {"Honest", {}, {{"done", true}}, 4}},
                    {{"Honest"}},
                    4},
        // Equal costs: the action listed first wins.
        PlannerCase{"TiesGoToTheFirstListed",
                    {},
                    {{"done", true}},
                    {{"Left", {}, {{"done", true}}, 2}, {"Right", {}, {{"done", true}}, 2}},
                    {{"Left"}},
                    2}),
    [](const testing::TestParamInfo<PlannerCase>& caseInfo) { return caseInfo.param.name; });

TEST(PlannerTest, GivesUpPastItsStateLimit) {
  // Twelve independent switches: 4096 states before the one goal, more than the limit allows.
  std::vector<PlanAction> actions;
  WorldState goal;
  for (int i = 0; i < 12; ++i) {
    const std::string fact = "switch" + std::to_string(i);
    actions.push_back({"Flip" + std::to_string(i), {}, {{fact, true}}, 1});
    goal.Set(fact, true);
  }
  EXPECT_FALSE(Planner(500).FindPlan({}, goal, actions).has_value());
  const std::optional<Plan> plan = Planner().FindPlan({}, goal, actions);
  ASSERT_TRUE(plan.has_value());
  EXPECT_FLOAT_EQ(plan->cost, 12);
}

}  // namespace
