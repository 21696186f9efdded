/*
 * Feeds argument lists to ParseOptions and checks both ways it can end: with a set of options, or
 * with an exit code and a text to print. The first test is a table of lists that mostly end the
 * program, the second reads accepted values back field by field. Nothing is launched and no file
 * is opened by the tests themselves.
 */
#include <gtest/gtest.h>

#include "app/Options.h"

namespace {

struct ArgsCase {
  std::vector<std::string> args;
  int exitCode;          // -1: parses into options
  std::string fragment;  // in the message, when the program exits at once
};

// The table mixes unknown options, malformed or out-of-range values, missing values and
// combinations that do not go together. Where an option lacks its partner, the message must name
// the partner: `--at-frame 3` alone has to mention `--screenshot`, and `--open-panel` has to
// mention `--development`.
TEST(OptionsTest, BadArgumentsExitTwoWithOneLineNamingTheProblem) {
  const std::vector<ArgsCase> cases = {
      {{"--bogus"}, 2, "--bogus"},
      {{"--seconds", "abc"}, 2, "--seconds"},
      {{"--seconds", "-1"}, 2, "--seconds"},
      {{"--seconds", "0"}, 2, "--seconds"},
      {{"--levels", "0"}, 2, "--levels"},
      {{"--autoplay=1.5"}, 2, "--autoplay"},
      {{"--autoplay=fast"}, 2, "--autoplay"},
      {{"--at-frame", "3"}, 2, "--screenshot"},
      {{"--screenshot", "x.png", "--at-frame", "-2"}, 2, "--at-frame"},
      {{"--screenshot", "x.png", "--at-frame", "0"}, 2, "--at-frame"},
      {{"--describe-every", "0", "f.jsonl"}, 2, "--describe-every"},
      {{"--describe-every", "2x", "f.jsonl"}, 2, "--describe-every"},
      {{"--describe-every", "5", ""}, 2, "--describe-every"},
      {{"--describe-every", "5"}, 2, "--describe-every"},
      {{"--language", "../../etc"}, 2, "--language"},
      {{"--seed", "x"}, 2, "--seed"},
      {{"--data-dir", ""}, 2, "--data-dir"},
      {{"--data-dir="}, 2, "--data-dir"},
      {{"--open-panel", "Debug Console"}, 2, "--development"},
      {{"--headless", "--uncapped"}, 2, "--headless"},
      {{"--headless", "--frame-stats", "f.json"}, 2, "--headless"},
      {{"--frame-stats", ""}, 2, "--frame-stats"},
      {{"--help"}, 0, "--data-dir"},
      {{"--help"}, 0, "  --autoplay[=SKILL] "},
      {{"--help"}, 0, "  --verbose "},
      {{"--help"}, 0, "  --describe-every N FILE  "},
      {{"--headless", "--seconds", "5"}, -1, ""},
  };
  for (const auto& c : cases) {
    const ParsedOptions parsed = ParseOptions(c.args);
    const std::string label = testing::PrintToString(c.args);
    // Accepted lists have no exit code or message to compare, so they stop after this check.
    if (c.exitCode < 0) {
      EXPECT_TRUE(parsed.options.has_value()) << label << ": " << parsed.output;
      continue;
    }
    EXPECT_FALSE(parsed.options.has_value()) << label;
    EXPECT_EQ(parsed.exitCode, c.exitCode) << label;
    // A plain substring search. The spaces in the help fragments therefore count: they pin how an
    // option is set out in the listing, not just that its name occurs.
    EXPECT_NE(parsed.output.find(c.fragment), std::string::npos) << label << ": " << parsed.output;
    // The help text exits with 0 and may span lines; only errors are held to one.
    if (c.exitCode == 2) {
      EXPECT_EQ(parsed.output.find('\n'), std::string::npos) << label;
    }
  }
}

TEST(OptionsTest, GoodArgumentsReadAsGiven) {
  const ParsedOptions parsed = ParseOptions(
      {"--headless", "--levels",     "3",        "--seconds",     "12.5",      "--data-dir",
       "/tmp/d",     "--cohort",     "TwoLanes", "--seed",        "42",        "--report",
       "r.jsonl",    "--language",   "French",   "--development", "--verbose", "--open-panel",
       "Frame Rate", "--open-panel", "A/B Tests"});
  ASSERT_TRUE(parsed.options);
  const Options& o = *parsed.options;
  EXPECT_TRUE(o.headless);
  // The list has no `--autoplay`, so autoplay follows from the other options here; the empty list
  // further down leaves it off. The skill of 0.7 is the default.
  EXPECT_TRUE(o.Autoplay());
  EXPECT_FLOAT_EQ(o.Skill(), 0.7f);
  EXPECT_EQ(o.levels, 3);
  // 12.5 has an exact binary form, so plain equality is enough.
  EXPECT_EQ(o.seconds, 12.5);
  EXPECT_EQ(o.dataDir, "/tmp/d");
  EXPECT_EQ(o.cohort, "TwoLanes");
  EXPECT_EQ(o.seed, 42u);
  EXPECT_EQ(o.report, "r.jsonl");
  EXPECT_EQ(o.language, "French");
  EXPECT_TRUE(o.development);
  // A repeated `--open-panel` adds to the list in the order given instead of replacing the earlier
  // name.
  EXPECT_EQ(o.openPanels, (std::vector<std::string>{"Frame Rate", "A/B Tests"}));
  EXPECT_TRUE(o.verbose);

  // The bare flag keeps the default skill and an attached value replaces it. A skill of 1 is
  // accepted while the table above refuses 1.5.
  const struct {
    std::vector<std::string> args;
    bool autoplay;
    float skill;
  } autoplayCases[] = {
      {{}, false, 0.7f},
      {{"--autoplay"}, true, 0.7f},
      {{"--autoplay=0.25"}, true, 0.25f},
      {{"--autoplay=1"}, true, 1.0f},
  };
  for (const auto& c : autoplayCases) {
    const ParsedOptions p = ParseOptions(c.args);
    ASSERT_TRUE(p.options) << p.output;
    EXPECT_EQ(p.options->Autoplay(), c.autoplay);
    EXPECT_FLOAT_EQ(p.options->Skill(), c.skill);
  }
  const ParsedOptions shot = ParseOptions({"--screenshot", "a.png", "--at-frame", "30"});
  ASSERT_TRUE(shot.options);
  EXPECT_EQ(shot.options->screenshotFrame, 30);
  const ParsedOptions timed = ParseOptions({"--uncapped", "--frame-stats", "f.json"});
  ASSERT_TRUE(timed.options) << timed.output;
  EXPECT_TRUE(timed.options->uncapped);
  EXPECT_EQ(timed.options->frameStats, "f.json");
  // Empty unless asked for, so the 4 below can only come from the arguments.
  EXPECT_FALSE(shot.options->describeEvery);
  // This option takes two values, first the interval and then the file.
  const ParsedOptions described = ParseOptions({"--describe-every", "4", "frames.jsonl"});
  ASSERT_TRUE(described.options) << described.output;
  EXPECT_EQ(described.options->describeEvery, 4);
  EXPECT_EQ(described.options->describeFile, "frames.jsonl");
}

}  // namespace
