/*
 * Runs the publisher SDK against temporary folders and checks which cohort a player lands in. Most
 * assignment tests start several short SDK runs over the same data folder, so what one run stores
 * decides what the next one plays. The state file is also read directly, and in some tests written
 * beforehand, to tell a stored cohort from one that was merely played. The catalogue tests need no
 * SDK run: they parse cohort lists, good and bad, and draw from them with seeded generators.
 */
#include <map>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "SdkRun.h"
#include "platform/log/Log.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Random.h"
#include "platform/sdk/CohortCatalogue.h"
#include "platform/sdk/PublisherSdk.h"
#include "support/TempDir.h"

namespace {

using engine::CohortCatalogue;
using engine::PublisherSdk;
using sdk_testing::Config;
using sdk_testing::ReadFile;
using sdk_testing::SdkRun;
using testing_support::TempDir;

// The weights add up to 5, so Heavy should get three installs in five. Never is offered by name,
// yet its weight of 0 keeps it out of the draw.
constexpr const char* kCohorts = R"({
  "control": "Control",
  "cohorts": [
    {"name": "Control", "weight": 1},
    {"name": "Heavy", "weight": 3},
    {"name": "Never", "weight": 0},
    {"name": "Light", "weight": 1}
  ]
})";

// A machine with a data folder and an assets folder holding the cohort list above.
class CohortAssignmentTest : public ::testing::Test {
 protected:
  // The body runs after the members are constructed, so the temporary folder exists although it is
  // declared last.
  CohortAssignmentTest() { sdk_testing::WriteCohorts(Assets(), kCohorts); }

  std::filesystem::path Assets() const { return machine.Path() / "assets"; }
  std::filesystem::path Data() const { return machine.Path() / "data"; }
  std::filesystem::path StateFile() const { return Data() / PublisherSdk::kStateFileName; }
  // One run of the game; the cohort it plays.
  std::string Run(std::int32_t seed, std::string cohortOverride = {}) {
    // The SDK lives for this call alone; a later call can know the cohort only through the data
    // folder.
    SdkRun run(Config(Data(), std::move(cohortOverride)), seed, Assets());
    return run.Sdk().GetPlayerCohort();
  }
  // What a new install on this seed is assigned.
  std::string FreshInstallCohort(std::int32_t seed) const {
    // No data folder is given, so whatever the other runs stored in Data() plays no part in the
    // result.
    SdkRun run(Config({}), seed, Assets());
    return run.Sdk().GetPlayerCohort();
  }
  std::string StoredCohort() const {
    // A missing or non-text cohort throws here and fails the test, rather than passing as an empty
    // name.
    return nlohmann::json::parse(ReadFile(StateFile())).at("cohort").get<std::string>();
  }

  TempDir machine;
};

TEST_F(CohortAssignmentTest, OffersTheListedCohortsInOrder) {
  SdkRun run(Config({}), 0, Assets());
  EXPECT_EQ(run.Sdk().GetAbTests(),
            (std::vector<std::string>{"Control", "Heavy", "Never", "Light"}));
}

TEST_F(CohortAssignmentTest, NewInstallsFollowTheWeightsAndTheSeed) {
  std::map<std::string, int> counts;
  constexpr int kInstalls = 600;
  for (int seed = 0; seed < kInstalls; ++seed) {
    // Two separate installs on one seed must agree, which shows that the draw depends on nothing
    // but the seed and the list.
    SdkRun first(Config({}), seed, Assets());
    SdkRun again(Config({}), seed, Assets());
    ASSERT_EQ(first.Sdk().GetPlayerCohort(), again.Sdk().GetPlayerCohort()) << "seed " << seed;
    ++counts[first.Sdk().GetPlayerCohort()];
  }
  // Weights 1 : 3 : 0 : 1 of 5; fixed seeds, so this is exact from run to run.
  EXPECT_EQ(counts.count("Never"), 0u);
  // Of 600 installs 360 are expected in Heavy and 120 each in Control and Light; the margins allow
  // for the scatter of the draws.
  EXPECT_NEAR(counts["Heavy"], kInstalls * 3 / 5, 45);
  EXPECT_NEAR(counts["Control"], kInstalls / 5, 35);
  EXPECT_NEAR(counts["Light"], kInstalls / 5, 35);
}

TEST_F(CohortAssignmentTest, TheAssignmentIsKeptAcrossRunsWhateverTheirSeed) {
  const std::string first = Run(7);
  EXPECT_EQ(StoredCohort(), first);
  // If each run drew afresh, some of these seeds would most likely land elsewhere, as no cohort
  // holds more than three fifths of the weight.
  for (std::int32_t seed : {1, 2, 3, 4, 5, 6, 8, 9}) {
    EXPECT_EQ(Run(seed), first) << "seed " << seed;
  }
  EXPECT_EQ(StoredCohort(), first);
}

TEST_F(CohortAssignmentTest, SetPlayerCohortChangesItAndKeepsIt) {
  const std::string assigned = Run(7);
  // Picks an offered cohort that differs from the assigned one, whichever that was.
  const std::string other = assigned == "Light" ? "Heavy" : "Light";
  {
    SdkRun run(Config(Data()), 7, Assets());
    run.Sdk().SetPlayerCohort(other);
    EXPECT_EQ(run.Sdk().GetPlayerCohort(), other);
  }
  // Seed 7 drew the first cohort, so getting the other one back means it was read from the file.
  EXPECT_EQ(Run(7), other);

  // A name the publisher does not offer changes nothing.
  engine::ScopedLogCapture log;
  {
    SdkRun run(Config(Data()), 7, Assets());
    run.Sdk().SetPlayerCohort("Nonsense");
    EXPECT_EQ(run.Sdk().GetPlayerCohort(), other);
  }
  EXPECT_TRUE(log.Contains("'Nonsense' is not offered"));
  EXPECT_EQ(Run(7), other);
}

TEST_F(CohortAssignmentTest, AnOverridePlaysItsCohortForOneRunWithoutStoringIt) {
  const std::string assigned = Run(7);
  const std::string other = assigned == "Light" ? "Heavy" : "Light";
  EXPECT_EQ(Run(7, other), other);
  // The file must still name the assigned cohort while the override is played, and the run after
  // it goes back to that.
  EXPECT_EQ(StoredCohort(), assigned);
  EXPECT_EQ(Run(7), assigned);
}

TEST_F(CohortAssignmentTest, AnUnknownOverrideIsReportedOnceAndIgnored) {
  const std::string assigned = Run(7);
  engine::ScopedLogCapture log;
  EXPECT_EQ(Run(7, "heavy"), assigned);  // names are matched exactly
  // Counts the quoted lower-case name, so a line about the real 'Heavy' does not count.
  std::size_t mentions = 0;
  for (const auto& line : log.Lines())
    mentions += line.find("'heavy'") != std::string::npos ? 1 : 0;
  EXPECT_EQ(mentions, 1u);
  EXPECT_EQ(StoredCohort(), assigned);
}

TEST_F(CohortAssignmentTest, ACohortNoLongerOfferedIsReplacedByANewAssignment) {
  // Opening a stream for writing does not create missing folders, so the data folder has to come
  // first.
  std::filesystem::create_directories(Data());
  // The temporary stream closes at the end of the statement, so the text is on disk before the run
  // reads it.
  std::ofstream(StateFile()) << R"({"cohort": "Retired", "privacyPromptShown": true})";
  engine::ScopedLogCapture log;
  const std::string cohort = Run(7);
  EXPECT_NE(cohort, "Retired");
  EXPECT_TRUE(log.Contains("'Retired' is no longer offered"));
  // The replacement is stored too, so the next run has nothing to replace.
  EXPECT_EQ(StoredCohort(), cohort);
  // The rest of what was stored survives.
  EXPECT_TRUE(nlohmann::json::parse(ReadFile(StateFile())).at("privacyPromptShown").get<bool>());
}

// What may be found where the SDK's file should be.
struct Damage {
  const char* name;
  // Receives the path of the state file and may put anything there, even something that is not a
  // file.
  std::function<void(const std::filesystem::path&)> make;
};

// Takes the folders and helpers from the fixture and the kind of damage from the parameter, so one
// test body serves them all.
class DamagedStateFileTest : public CohortAssignmentTest,
                             public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedStateFileTest, IsMovedAsideAndTheInstallStartsAfresh) {
  std::filesystem::create_directories(Data());
  GetParam().make(StateFile());
  // Read only a regular file: a folder has no text, and opening the pipe here would block the test
  // itself.
  const std::string before =
      std::filesystem::is_regular_file(StateFile()) ? ReadFile(StateFile()) : "";

  engine::ScopedLogCapture log;
  const std::string cohort = Run(7);
  EXPECT_TRUE(log.Contains("damaged"));
  // With the damaged file out of the way, seed 7 must draw just what it draws on a new install.
  EXPECT_EQ(cohort, FreshInstallCohort(7));

  // Kept beside, untouched; a fresh, valid file in its place.
  std::vector<std::filesystem::path> aside;
  // The moved file's name ends in a part the test does not know, so the folder is searched by
  // prefix.
  for (const auto& entry : std::filesystem::directory_iterator(Data())) {
    if (entry.path().filename().string().starts_with("publisher-sdk.json.broken-")) {
      aside.push_back(entry.path());
    }
  }
  // Exactly one, and the lines below rely on there being a first.
  ASSERT_EQ(aside.size(), 1u);
  // The folder and the pipe are checked by name alone, since they have no text to compare.
  if (std::filesystem::is_regular_file(aside[0])) {
    EXPECT_EQ(ReadFile(aside[0]), before);
  }
  EXPECT_EQ(StoredCohort(), cohort);
  // A second run on another seed keeps the cohort, so the new file is readable and is not set
  // aside in its turn.
  EXPECT_EQ(Run(3), cohort);
}

// The name of each damage becomes part of its test's name, so it must be unique and hold no
// spaces.
INSTANTIATE_TEST_SUITE_P(
    Damages, DamagedStateFileTest,
    ::testing::Values(
        Damage{"Garbage", [](const auto& f) { std::ofstream(f) << "\x01\xff{{not json"; }},
        Damage{"Empty", [](const auto& f) { std::ofstream{f}; }},
        Damage{"NotAnObject", [](const auto& f) { std::ofstream(f) << "[1, 2, 3]"; }},
        Damage{"CohortNotText", [](const auto& f) { std::ofstream(f) << R"({"cohort": 5})"; }},
        Damage{"FlagNotBoolean",
               [](const auto& f) {
                 // The cohort itself is valid here; one field of the wrong type condemns the whole
                 // file.
                 std::ofstream(f) << R"({"cohort": "Heavy", "privacyPromptShown": "yes"})";
               }},
        Damage{"TooBig",
               [](const auto& f) {
                 // Well-formed but for its size: the padding alone is kMaxBytes long, and the text
                 // round it takes the file over the limit.
                 std::ofstream(f) << R"({"cohort": "Heavy", "pad": ")"
                                  << std::string(engine::SdkStateFile::kMaxBytes, 'x') << "\"}";
               }},
        Damage{"AFolder", [](const auto& f) { std::filesystem::create_directories(f / "x"); }},
        // Reading a pipe would wait for a writer that never comes.
        Damage{"APipe", [](const auto& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0644), 0); }}),
    [](const ::testing::TestParamInfo<Damage>& p) { return std::string(p.param.name); });

TEST(CohortCatalogueTest, EntriesThatCannotBeRightAreSkipped) {
  engine::ScopedLogCapture log;
  const auto catalogue = CohortCatalogue::FromJson(nlohmann::json::parse(R"({
    "control": "Missing",
    "cohorts": [
      {"name": "Good", "weight": 2},
      {"weight": 1},
      {"name": "", "weight": 1},
      {"name": "Two words", "weight": 1},
      {"name": "NegativeWeight", "weight": -1},
      {"name": "FractionalWeight", "weight": 1.5},
      {"name": "HugeWeight", "weight": 1000001},
      {"name": "NoWeight"},
      {"name": "Good", "weight": 5},
      "Bare",
      {"name": "AlsoGood", "weight": 0}
    ]
  })"));
  // Two entries survive. A weight of 0 is valid, while a missing, negative, fractional or too
  // large one drops its entry, as does a name that is absent, empty or has a space.
  EXPECT_EQ(catalogue.Names(), (std::vector<std::string>{"Good", "AlsoGood"}));
  EXPECT_EQ(catalogue.Entries()[0].weight, 2u);  // the first of a duplicate counts
  EXPECT_EQ(catalogue.Control(), "Good");        // the named control is not offered
  EXPECT_TRUE(log.Contains("listed twice"));
}

// Whatever the damage, every player is in Control, and the line names the file and the reason.
TEST(CohortCatalogueTest, NoUsableListPutsEveryoneInControl) {
  TempDir assets;
  engine::Resources resources(assets.Path());
  // The path that the resource name "sdk/Cohorts" leads to; the log line has to show it in full.
  const std::string file = (assets.Path() / "sdk" / "Cohorts.json").string();
  struct Case {
    const char* text;  // nullptr: no file
    const char* reason;
  };
  const Case cases[] = {
      {nullptr, "cannot be read"},
      {"{oops", "cannot be read"},
      {"{}", "no \"cohorts\" list"},
      {"[1, 2]", "no \"cohorts\" list"},
      {"null", "no \"cohorts\" list"},
      {R"({"cohorts": null})", "no \"cohorts\" list"},
      {R"({"cohorts": {"name": "A", "weight": 1}})", "no \"cohorts\" list"},
      {R"({"cohorts": []})", "names no usable cohort"},
      {R"({"cohorts": [null, 3, {"name": 3, "weight": 1}]})", "has no usable name"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text ? c.text : "no file");
    // Clears the previous case's list, so the row without text really has no file. Removing a
    // missing file is no error.
    std::filesystem::remove(file);
    if (c.text) sdk_testing::WriteCohorts(assets.Path(), c.text);
    engine::ScopedLogCapture log;
    const auto catalogue = CohortCatalogue::Load(resources, "sdk/Cohorts");
    EXPECT_EQ(catalogue.Names(), (std::vector<std::string>{"Control"}));
    EXPECT_EQ(catalogue.Control(), "Control");
    engine::RandomGenerator random(1);
    // Even without a usable list a draw gives a cohort, so callers need no special case.
    EXPECT_EQ(catalogue.Pick(random), "Control");
    // File and reason must stand in the same line; finding them in two separate lines is not
    // enough.
    bool named = false;
    for (const std::string& line : log.Lines())
      named = named ||
              (line.find(file) != std::string::npos && line.find(c.reason) != std::string::npos);
    EXPECT_TRUE(named) << "no line naming " << file << " and " << c.reason;
  }
  // A control that is not a name is repaired, and said so.
  sdk_testing::WriteCohorts(assets.Path(),
                            R"({"control": 5, "cohorts": [{"name": "A", "weight": 1}]})");
  engine::ScopedLogCapture log;
  EXPECT_EQ(CohortCatalogue::Load(resources, "sdk/Cohorts").Control(), "A");
  EXPECT_TRUE(log.Contains(file));
}

TEST(CohortCatalogueTest, AllWeightsZeroGivesTheControlCohort) {
  const auto catalogue = CohortCatalogue::FromJson(nlohmann::json::parse(R"({
    "control": "B",
    "cohorts": [{"name": "A", "weight": 0}, {"name": "B", "weight": 0}]
  })"));
  // B is listed second, so taking the first entry by default would show up here at once, whatever
  // the seed.
  for (std::int32_t seed = 0; seed < 20; ++seed) {
    engine::RandomGenerator random(seed);
    EXPECT_EQ(catalogue.Pick(random), "B");
  }
}

}  // namespace
