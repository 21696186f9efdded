/*
 * Checks the scene's experiments against a table of the switches each one writes. The first test
 * matches names, types and the cohorts on offer, the second calls apply and disable directly and
 * compares their writes, and the third boots once per cohort to see that start-up applies the
 * right experiment alone. Adding an experiment to the scene means adding its row to the table, or
 * the first two tests fail.
 */
#include <set>
#include <typeinfo>

#include <gtest/gtest.h>

#include "ExperimentsFixture.h"

namespace {

using experiments_testing::ExperimentsFixture;

// What each experiment's ApplyABTest writes; its DisableABTest writes the opposite of each.
const std::map<std::string, std::map<std::string, bool>> kApplies = {
    {"SlowFS", {{"UseSlowFS", true}}},
    {"FastFS", {{"UseFastFS", true}}},
    {"WiderHoops", {{"UseWiderHoops", true}}},
    {"FSAutoLaunch", {{"UseFSAutoLaunch", true}}},
    {"AbilityToSpam", {{"AbilityToSpamBalls", true}}},
    {"RubberbandingAI", {{"UseFastFS", true}, {"Rubberbanding", true}}},
    {"ShorterLevels", {{"UseFastFS", true}, {"ShorterLevels", true}}},
    {"HoopAttractor", {{"UseFastFS", true}, {"UseHoopAttractors", true}}},
    {"Control_v1_4", {{"UseControl_v1_4", true}}},
    {"Perfect", {{"Perfect", true}}},
    {"FreezeRV", {{"FreezeRV", true}}},
    {"ProgressiveDifficulty", {{"ProgressiveDifficulty", true}}},
    {"Control_V1_5",
     {{"UseFastFS", false},
      {"Rubberbanding", false},
      {"ShorterLevels", false},
      {"UseControl_v1_5", true}}},
    {"Trajectory", {{"ShowTrajectory", true}}},
    {"TwoLanes", {{"UseTwoLanes", true}}},
    {"Polish", {{"Polish", true}}},
    {"CombineContent", {{"UseTwoLanes", true}, {"CombineContent", true}}},
    {"CasinoSlots", {{"CasinoSlots", true}}},
    {"BallSkins", {{"BallSkins", true}}},
    {"UpfrontFS", {{"UpfrontFS", true}}},
    {"Shadows", {{"EnableShadows", true}}},
    {"MixContent", {{"MixContent", true}}},
    {"DifferentCups", {{"DifferentCups", true}}},
    {"BossLevel", {{"BossLevel", true}}},
    {"RopeBossLevel", {{"BossLevel", true}}},
    {"Control_V1_8", {{"UseTwoLanes", false}, {"UseControl_v1_8", true}}},
    {"TubesFinish", {{"TubesFinish", true}}},
    {"Control_V1_9", {{"DifferentCups", false}, {"UseControl_v1_9", true}}},
    {"CupsOnRope", {{"CupsOnRope", true}}},
    {"EasierBossLevel", {{"EasierBossLevel", true}}},
    {"BetterAI", {{"BetterAI", true}}},
    {"CupsOnPole", {{"CupsOnPole", true}}},
    {"PoleStackFix", {{"PoleStackFix", true}}},
    {"Control_V2_4", {{"BossLevel", false}, {"UseControl_v2_4", true}}},
};

// The switches a call writes and the values it writes, found by running it from all-off and
// from all-on: a switch it leaves alone reads differently afterwards.
std::map<std::string, bool> Writes(ABSettings& settings, const std::function<void()>& call) {
  // One run can't tell a written value from one that was there before. Take a call that writes
  // only UseFastFS = false: that switch ends false in both runs and is reported, while an
  // untouched switch ends false in one and true in the other and is dropped. This relies on the
  // call writing fixed values, not ones worked out from the current switches.
  std::map<std::string, bool> fromOff;
  std::map<std::string, bool> fromOn;
  for (bool start : {false, true}) {
    for (const auto& s : ABSettings::Switches())
      settings.*s.field = start;
    call();
    for (const auto& s : ABSettings::Switches())
      (start ? fromOn : fromOff)[std::string(s.name)] = settings.*s.field;
  }
  std::map<std::string, bool> writes;
  for (const auto& [name, value] : fromOff) {
    if (fromOn[name] == value) writes[name] = value;
  }
  // The settings are left as the run from all-on ended, so a caller can't count on the scene's own
  // switch values afterwards.
  return writes;
}

using ExperimentSceneTest = ExperimentsFixture;

TEST_F(ExperimentSceneTest, EveryExperimentIsThereOnceNamedAfterItsFeatureAndOffered) {
  Boot("Control");
  std::set<std::string> cohorts;
  for (ABTest* test : GetScene().FindAll<ABTest>()) {
    const std::string type = typeid(*test).name();
    // The type's name may carry a prefix that depends on the compiler, so only its end is
    // compared. The match is case-sensitive: Control_v1_4 and Control_V1_5 differ in their letter
    // v.
    EXPECT_TRUE(type.ends_with(test->CohortName + "ABTest")) << type;
    EXPECT_TRUE(cohorts.insert(test->CohortName).second) << test->CohortName << " twice";
  }
  // Only the number is compared here. The next test looks each cohort up in the table, and with
  // the names unique the two checks together make both sets equal.
  EXPECT_EQ(cohorts.size(), kApplies.size());

  // The SDK offers exactly these, plus the control cohort, and the manager took its list.
  std::set<std::string> offered(Manager().Cohorts.begin(), Manager().Cohorts.end());
  // This compares the lists in order, whereas the set below ignores order and would hide a cohort
  // offered twice.
  EXPECT_EQ(Manager().Cohorts, engine::PublisherSdk::Of(GetScene())->GetAbTests());
  cohorts.insert("Control");
  EXPECT_EQ(offered, cohorts);
}

TEST_F(ExperimentSceneTest, EachExperimentWritesItsSwitchesAndDisablingWritesTheOpposite) {
  Boot("Control");
  ABSettings& settings = Settings();
  for (ABTest* test : GetScene().FindAll<ABTest>()) {
    const auto expected = kApplies.find(test->CohortName);
    // A missing row has to end the test, because the lines below read through the iterator.
    ASSERT_NE(expected, kApplies.end()) << test->CohortName;
    EXPECT_EQ(Writes(settings, [test] { test->ApplyABTest(); }), expected->second)
        << test->CohortName;
    // For Control_V1_8 the opposite is UseTwoLanes true and UseControl_v1_8 false.
    std::map<std::string, bool> opposite;
    for (const auto& [name, value] : expected->second)
      opposite[name] = !value;
    EXPECT_EQ(Writes(settings, [test] { test->DisableABTest(); }), opposite) << test->CohortName;
  }
}

TEST_F(ExperimentSceneTest, EveryCohortTurnsOnItsTestAloneAtStartUp) {
  for (const auto& [cohort, applies] : kApplies) {
    // The cohort is fixed when the SDK is installed, so each one needs a fresh run, free of the
    // switches left by the one before.
    Restart();
    Boot(cohort);
    EXPECT_EQ(Applied(), std::vector<std::string>{cohort});
    for (const auto& [name, value] : applies)
      EXPECT_EQ(Switch(name), value) << cohort << ": " << name;
  }
}

}  // namespace
