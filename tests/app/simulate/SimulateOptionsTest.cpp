/*
 * Checks how the arguments of the simulate command turn into options or into an error. Each call
 * passes the arguments, the known cohort names and a number that becomes the default for jobs. A
 * failed parse gives no options, exit code 2 and a message; a good one gives options that are
 * compared field by field. The merge form, which takes folders, is covered last.
 */
#include <gtest/gtest.h>

#include "app/simulate/SimulateOptions.h"

namespace {

// The order matters: "all" must expand to these names in this sequence.
const std::vector<std::string> kKnown = {"Control", "TwoLanes", "Polish"};

TEST(SimulateOptionsTest, BadArgumentsExitTwoNamingTheProblem) {
  const struct {
    std::vector<std::string> args;
    const char* fragment;
  } cases[] = {
      {{"--cohorts", "Nobody"}, "Nobody"},
      {{"--cohorts", ","}, "--cohorts"},
      {{"--skills", "0.5,1.2"}, "1.2"},
      {{"--skills", "fast"}, "fast"},
      {{"--seeds", "0"}, "--seeds"},
      {{"--levels", "-1"}, "--levels"},
      {{"--from-level", "0"}, "--from-level"},
      {{"--jobs", "0"}, "--jobs"},
      {{"--shard", "3/2"}, "--shard"},
      {{"--shard", "1"}, "--shard"},
      {{"--out", ""}, "--out"},
      {{"--bogus"}, "--bogus"},
      {{"merge"}, "folders"},
  };
  for (const auto& c : cases) {
    const auto parsed = simulate::ParseSimulateOptions(c.args, kKnown, 4);
    const std::string label = testing::PrintToString(c.args);
    EXPECT_FALSE(parsed.options) << label;
    EXPECT_EQ(parsed.exitCode, 2) << label;
    // The fragment is the offending value where one can be quoted, otherwise the option's name, so
    // that the user can find the mistake.
    EXPECT_NE(parsed.output.find(c.fragment), std::string::npos) << label << ": " << parsed.output;
    // The message has to stay on one line, without a line end of its own.
    EXPECT_EQ(parsed.output.find('\n'), std::string::npos) << label;
  }
}

TEST(SimulateOptionsTest, GoodArgumentsReadAsGiven) {
  auto parsed = simulate::ParseSimulateOptions({}, kKnown, 6);
  // An assertion and not an expectation, because the lines below dereference the optional.
  ASSERT_TRUE(parsed.options) << parsed.output;
  EXPECT_EQ(parsed.options->grid.cohorts, (std::vector<std::string>{"Control"}));
  EXPECT_EQ(parsed.options->grid.skills, (std::vector<float>{0, 0.3f, 0.5f, 0.7f, 1}));
  EXPECT_EQ(parsed.options->jobs, 6);
  EXPECT_EQ(std::make_pair(parsed.options->grid.seeds, parsed.options->grid.levels),
            std::make_pair(5, 5));

  // The skills hold 1 twice: the repeat is dropped and the first appearances keep their order,
  // giving {1, 0.25} unsorted.
  parsed = simulate::ParseSimulateOptions(
      {"--cohorts", "all", "--skills", "1,0.25,1", "--seeds", "3", "--levels", "4", "--from-level",
       "7", "--jobs", "2", "--shard", "2/5", "--out", "o", "--compare", "old"},
      kKnown, 6);
  ASSERT_TRUE(parsed.options) << parsed.output;
  // This refers into parsed, which is assigned again below, so it must not be used after that
  // point.
  const auto& o = *parsed.options;
  EXPECT_EQ(o.grid, (simulate::StudyGrid{kKnown, {1, 0.25f}, 3, 4, 7}));
  EXPECT_EQ(o.shard, (simulate::Shard{2, 5}));
  EXPECT_EQ(o.jobs, 2);
  EXPECT_EQ(o.out, "o");
  EXPECT_EQ(o.compare, "old");
  // The limit follows from the number of levels when none is set: 30 + 20 * 4 = 110.
  EXPECT_EQ(o.TimeLimit(), 30 + 20 * 4);

  parsed = simulate::ParseSimulateOptions({"merge", "a", "b", "--out", "m"}, kKnown, 6);
  ASSERT_TRUE(parsed.options) << parsed.output;
  EXPECT_TRUE(parsed.options->merge);
  EXPECT_EQ(parsed.options->mergeFolders, (std::vector<std::filesystem::path>{"a", "b"}));
}

}  // namespace
