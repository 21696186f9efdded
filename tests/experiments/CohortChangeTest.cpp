/*
 * Boots the full set of experiments in one cohort, moves the player to another through
 * SetPlayerCohort and reads back the switches, the applied experiments and the order of the
 * manager's events. The parameterised test walks a table of cohort pairs, while the edge tests
 * cover repeated, shared, refused and destroyed cases. Listeners are added after Boot, so they run
 * behind the experiments' own and see what those did in the same phase. All state sits in the
 * scene's single settings and manager instances.
 */
#include <gtest/gtest.h>

#include "ExperimentsFixture.h"
#include "experiments/ABTests.h"

namespace {

using experiments_testing::ExperimentsFixture;

// A change from one cohort to another, and switches that must read so afterwards. Each pair
// shares a switch. Where the new cohort's experiment runs first in subscription order and the
// old one's disable turns the shared switch off (ShorterLevels, HoopAttractor, CombineContent,
// RopeBossLevel), only disabling everything before applying anything gets it right.
struct Change {
  const char* from;
  const char* to;
  std::map<std::string, bool> expected;
};

// Disabling writes the opposite of what applying wrote, not the earlier value. Leaving
// Control_V1_5 therefore turns Rubberbanding and ShorterLevels on, and leaving RubberbandingAI for
// Control turns UseFastFS off although the scene starts with it on.
const Change kChanges[] = {
    {"Control_V1_5",
     "FastFS",
     {{"UseFastFS", true},
      {"Rubberbanding", true},
      {"ShorterLevels", true},
      {"UseControl_v1_5", false}}},
    {"RubberbandingAI", "Control", {{"UseFastFS", false}, {"Rubberbanding", false}}},
    {"ShorterLevels", "FastFS", {{"UseFastFS", true}, {"ShorterLevels", false}}},
    {"HoopAttractor",
     "RubberbandingAI",
     {{"UseFastFS", true}, {"Rubberbanding", true}, {"UseHoopAttractors", false}}},
    {"CombineContent", "TwoLanes", {{"UseTwoLanes", true}, {"CombineContent", false}}},
    {"Control_V1_8", "TwoLanes", {{"UseTwoLanes", true}, {"UseControl_v1_8", false}}},
    {"RopeBossLevel", "BossLevel", {{"BossLevel", true}}},
    {"Control_V2_4", "RopeBossLevel", {{"BossLevel", true}, {"UseControl_v2_4", false}}},
    {"Control_V1_9", "DifferentCups", {{"DifferentCups", true}, {"UseControl_v1_9", false}}},
    {"TwoLanes", "Control_V1_8", {{"UseTwoLanes", false}, {"UseControl_v1_8", true}}},
};

class CohortChangeTest : public ExperimentsFixture, public ::testing::WithParamInterface<Change> {};

TEST_P(CohortChangeTest, DisablesEverythingBeforeApplyingTheNewCohort) {
  const Change& c = GetParam();
  Boot(c.from);
  EXPECT_EQ(Applied(), std::vector<std::string>{c.from});

  // Listeners added now run after every experiment in each phase.
  std::vector<std::string> phases;
  // A count of 0 here shows that the old cohort's experiment was already disabled when the start
  // phase reached this listener, before anything new was applied.
  Manager().CohortChangeStart.SubscribeForever(
      [&] { phases.push_back("Start:" + std::to_string(Applied().size())); });
  Manager().CohortChange.SubscribeForever([&] {
    const auto applied = Applied();
    phases.push_back("Change:" + (applied.empty() ? std::string() : applied.front()));
  });
  Manager().CohortChangeEnd.SubscribeForever([&] { phases.push_back("End"); });
  Manager().SetPlayerCohort(c.to);

  // The control cohort is no test's.
  const std::string applied = std::string(c.to) == "Control" ? "" : c.to;
  EXPECT_EQ(phases, (std::vector<std::string>{"Start:0", "Change:" + applied, "End"}));
  EXPECT_EQ(Manager().CurrentCohort(), c.to);
  // Only the switches listed for the pair are compared, so a new row should name each one that the
  // two cohorts share.
  for (const auto& [name, value] : c.expected)
    EXPECT_EQ(Switch(name), value) << c.from << " -> " << c.to << ": " << name;
}

INSTANTIATE_TEST_SUITE_P(OverlappingSwitches, CohortChangeTest, ::testing::ValuesIn(kChanges),
                         [](const ::testing::TestParamInfo<Change>& param) {
                           // Test names must be unique and may hold only letters, digits and
                           // underscores, which the cohort names satisfy, as in
                           // Control_V1_5_to_FastFS.
                           return std::string(param.param.from) + "_to_" + param.param.to;
                         });

using CohortChangeEdgeTest = ExperimentsFixture;

// Choosing the current cohort again is not skipped: the switch reads off after the start phase and
// on after the change phase.
TEST_F(CohortChangeEdgeTest, TheSameCohortAgainDisablesAndReappliesItsTests) {
  Boot("Polish");
  std::vector<std::string> seen;
  Manager().CohortChangeStart.SubscribeForever(
      [&] { seen.push_back(Switch("Polish") ? "on" : "off"); });
  Manager().CohortChange.SubscribeForever([&] { seen.push_back(Switch("Polish") ? "on" : "off"); });
  Manager().CohortChangeEnd.SubscribeForever([&] { seen.push_back("End"); });
  Manager().SetPlayerCohort("Polish");
  EXPECT_EQ(seen, (std::vector<std::string>{"off", "on", "End"}));
}

TEST_F(CohortChangeEdgeTest, ACohortNamedByTwoTestsAppliesBoth) {
  InstallSdk("Control");
  AddExperiments(GetScene());
  // The extra experiment gets its cohort name before the first frame, which is why this test
  // doesn't use Boot, as that would already have stepped.
  Create("Extra").AddComponent<PolishABTest>().CohortName = "WiderHoops";
  Step();
  Manager().SetPlayerCohort("WiderHoops");
  EXPECT_TRUE(Switch("UseWiderHoops"));
  EXPECT_TRUE(Switch("Polish"));
  Manager().SetPlayerCohort("Control");
  EXPECT_FALSE(Switch("UseWiderHoops"));
  EXPECT_FALSE(Switch("Polish"));
}

TEST_F(CohortChangeEdgeTest, ACohortOfNoTestLeavesTheStartValues) {
  Boot("Control");
  const auto start = SwitchesOn();
  EXPECT_EQ(start, (std::vector<std::string>{"UseFastFS", "Rubberbanding", "ShorterLevels",
                                             "UseTwoLanes", "DifferentCups", "BossLevel"}));
  // These four cohorts turn off switches that start on, so disabling them writes the start values
  // back. Control_V1_8, for example, sets UseTwoLanes to false and its disable sets it to true. A
  // round trip through FastFS would instead leave UseFastFS off.
  for (const char* cohort : {"Control_V1_5", "Control_V1_8", "Control_V1_9", "Control_V2_4"}) {
    Manager().SetPlayerCohort(cohort);
    Manager().SetPlayerCohort("Control");
    EXPECT_EQ(SwitchesOn(), start) << "after " << cohort;
  }
}

TEST_F(CohortChangeEdgeTest, ADestroyedTestNoLongerFollowsChanges) {
  Boot("Control");
  GetScene().Destroy(*GetScene().FindFirst<WiderHoopsABTest>());
  Step();
  Manager().SetPlayerCohort("WiderHoops");
  // Applied looks only at experiments still in the scene, so it is the switch that shows the
  // destroyed one did not react.
  EXPECT_FALSE(Switch("UseWiderHoops"));
  EXPECT_TRUE(Applied().empty());
}

TEST_F(CohortChangeEdgeTest, ACohortTheSdkRefusesChangesNothingButStillNotifies) {
  Boot("Polish");
  int ends = 0;
  Manager().CohortChangeEnd.SubscribeForever([&] { ++ends; });
  Manager().SetPlayerCohort("NoSuchCohort");
  // The manager keeps reporting the old cohort after a refusal, yet the end event is still raised
  // once, so a listener can't take that event as proof of a new cohort.
  EXPECT_EQ(Manager().GetPlayerCohort(), "Polish");
  EXPECT_TRUE(Switch("Polish"));
  EXPECT_EQ(ends, 1);
}

}  // namespace
