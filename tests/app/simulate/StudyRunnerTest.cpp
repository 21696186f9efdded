/*
 * Runs whole studies against a shell script that plays the part of the game, then reads back the
 * files they leave. The fixture writes the script into a temporary folder and points the study
 * environment at it, with temporary files to catch progress and errors. The tests cover games that
 * crash or hang, a study stopped before it starts a game, and slices merged into one result.
 * Because the script's numbers depend only on seed and level, separate runs can be compared
 * exactly.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>

#include "app/simulate/StudyFiles.h"
#include "app/simulate/StudyRunner.h"
#include "app/simulate/SummaryTables.h"
#include "support/TempDir.h"

namespace {

using simulate::GameEnd;

// Stands in for the game: reports every level won, except that cohort Crash crashes on seed 2
// and cohort Hang never ends on seed 1.
constexpr const char* kFakeGame = R"(#!/bin/sh
while [ $# -gt 0 ]; do
  case "$1" in
    --seed) seed=$2; shift;; --cohort) cohort=$2; shift;; --levels) levels=$2; shift;;
    --report) report=$2; shift;;
  esac
  shift
done
[ "$cohort" = Crash ] && [ "$seed" = 2 ] && kill -SEGV $$
[ "$cohort" = Hang ] && [ "$seed" = 1 ] && exec sleep 30
i=1
while [ $i -le $levels ]; do
  echo "{\"level\":$i,\"result\":\"won\",\"score\":$((i*seed)),\"seconds\":$((seed+i)),\"throws\":3,\"goals\":1}" >>"$report"
  i=$((i+1))
done
)";

// Lets unique_ptr own a C stream; it calls this only for a stream that is not null.
struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

// Each test gets its own folder, script and streams, so files and error text do not carry over
// from one test to another.
class StudyRunnerTest : public testing::Test {
 protected:
  void SetUp() override {
    program = dir.Path() / "fake-game";
    // The temporary stream is closed at the end of this statement. The script has to be complete
    // and no longer open for writing before it can be executed.
    std::ofstream(program) << kFakeGame;
    ::chmod(program.c_str(), 0755);
    environment.program = program;
    environment.commandLine = "springshot simulate (test)";
    environment.build = "test build";
    // The environment only borrows the streams; the fixture's unique_ptrs close them.
    environment.progress = progressFile.get();
    environment.errors = errorFile.get();
  }

  // Gives each cohort 2 skills x 2 seeds = 4 games of 2 levels. The default shard stands for the
  // whole grid.
  simulate::SimulateOptions Options(std::vector<std::string> cohorts, const std::string& out,
                                    simulate::Shard shard = {}) const {
    simulate::SimulateOptions options;
    options.grid = {std::move(cohorts), {0.5f, 1.0f}, 2, 2, 1};
    options.shard = shard;
    options.jobs = 3;
    options.out = dir.Path() / out;
    // Far below the script's 30 second sleep, so a hanging game is killed quickly. The script uses
    // exec, so the sleep takes over its process and ends with it.
    options.timeLimitSeconds = 0.5;
    return options;
  }

  // Reads through the same handle the study wrote to. The rewind is needed because the position is
  // at the end after writing, and it also flushes what is buffered.
  static std::string Read(std::FILE* file) {
    std::rewind(file);
    std::string text;
    for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file))
      text += static_cast<char>(c);
    return text;
  }

  static std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  // The summary's rows without its "#" lines (the command line differs between runs).
  static std::string Rows(const std::filesystem::path& folder) {
    std::stringstream in(ReadFile(folder / simulate::kSummaryCsv));
    std::string rows;
    for (std::string line; std::getline(in, line);)
      if (!line.starts_with("#")) rows += line + "\n";
    return rows;
  }

  testing_support::TempDir dir;
  std::filesystem::path program;
  // These files have no name to look up and vanish when closed, so they can be read only through
  // the handle.
  std::unique_ptr<std::FILE, FileCloser> progressFile{std::tmpfile()};
  std::unique_ptr<std::FILE, FileCloser> errorFile{std::tmpfile()};
  simulate::StudyEnvironment environment;
};

TEST_F(StudyRunnerTest, AGameThatCrashesOrHangsIsNamedAndTheStudyGoesOn) {
  ASSERT_EQ(simulate::RunStudy(Options({"Control", "Crash", "Hang"}, "out"), environment), 0);
  int skipped = 0;
  std::string error;
  const auto records = simulate::ReadGames(dir.Path() / "out", skipped, error);
  ASSERT_TRUE(records) << error;
  // 3 cohorts x 4 games: a game that fails keeps its record instead of dropping out.
  ASSERT_EQ(records->size(), 12u);
  for (const auto& r : *records) {
    const bool crashes = r.key.cohort == "Crash" && r.key.seed == 2;
    const bool hangs = r.key.cohort == "Hang" && r.key.seed == 1;
    EXPECT_EQ(r.end, crashes ? GameEnd::Crashed
                     : hangs ? GameEnd::Hung
                             : GameEnd::Finished)
        << r.key.cohort << " seed " << r.key.seed << ": " << r.detail;
    // The script crashes or sleeps before it writes its first report line, so those games have no
    // levels at all.
    EXPECT_EQ(r.levels.size(), crashes || hangs ? 0u : 2u);
  }
  const std::string errors = Read(errorFile.get());
  // Seeds are fixed per cohort but the skill is not, so each failure shows up once for 0.5 and
  // once for 1.
  for (const char* game :
       {"cohort Crash skill 0.5 seed 2 crashed", "cohort Crash skill 1 seed 2 crashed",
        "cohort Hang skill 0.5 seed 1 hung", "cohort Hang skill 1 seed 1 hung"})
    EXPECT_NE(errors.find(game), std::string::npos) << game << " in:\n" << errors;
  EXPECT_EQ(errors.find("Control"), std::string::npos) << errors;
  // The other games of those cohorts are in the numbers; the report lists the troubled ones.
  EXPECT_NE(Rows(dir.Path() / "out").find("\nHang,0.5,1,1,1,1,"), std::string::npos);
  EXPECT_NE(ReadFile(dir.Path() / "out" / "report.html").find("hung: killed at its time limit"),
            std::string::npos);
}

TEST_F(StudyRunnerTest, AStoppedStudyWritesTheGamesItHasAndNamesTheRest) {
  // Asks for a stop from the first time it is called, so no game is started. The study still
  // returns 0 and writes a record for each of its 4 games.
  environment.stopRequested = [] { return true; };
  ASSERT_EQ(simulate::RunStudy(Options({"Control"}, "out"), environment), 0);
  int skipped = 0;
  std::string error;
  const auto records = simulate::ReadGames(dir.Path() / "out", skipped, error);
  ASSERT_TRUE(records) << error;
  ASSERT_EQ(records->size(), 4u);
  for (const auto& r : *records) {
    EXPECT_EQ(r.end, GameEnd::NotStarted);
    EXPECT_EQ(r.detail, "not played: the study was stopped");
  }
}

TEST_F(StudyRunnerTest, MergedSlicesGiveTheNumbersOfOneRun) {
  const std::vector<std::string> cohorts = {"Control", "Crash", "Polish"};
  ASSERT_EQ(simulate::RunStudy(Options(cohorts, "whole"), environment), 0);
  // The grid stays at its default, so the merged numbers have to rest on what the slice folders
  // hold.
  simulate::SimulateOptions merge;
  merge.merge = true;
  merge.out = dir.Path() / "merged";
  // The 12 games fall into three slices of 4. The slices run one after another, each into its own
  // folder.
  for (int i = 1; i <= 3; ++i) {
    const std::string slice = "slice" + std::to_string(i);
    ASSERT_EQ(simulate::RunStudy(Options(cohorts, slice, {i, 3}), environment), 0);
    merge.mergeFolders.push_back(dir.Path() / slice);
  }
  ASSERT_EQ(simulate::MergeStudies(merge, environment), 0);
  EXPECT_EQ(Rows(merge.out), Rows(dir.Path() / "whole"));
  // The raw records must match byte for byte, order included, and not just the totals made from
  // them.
  EXPECT_EQ(ReadFile(merge.out / simulate::kGamesFile),
            ReadFile(dir.Path() / "whole" / simulate::kGamesFile));
  // Both seeds of Polish at skill 1 won level 2 on the first try, hence the counts of 2. They show
  // that the equal tables above are not both empty.
  EXPECT_NE(Rows(merge.out).find("Polish,1,2,2,2,2,"), std::string::npos) << Rows(merge.out);

  // A slice left out is named as missing; a slice of another study is refused.
  merge.mergeFolders.pop_back();
  merge.out = dir.Path() / "partial";
  ASSERT_EQ(simulate::MergeStudies(merge, environment), 0);
  // With the third slice gone, 4 of the 12 games have no result. They must appear as not started,
  // and the merge still succeeds.
  int skipped = 0;
  std::string error;
  const auto partial = simulate::ReadGames(merge.out, skipped, error);
  ASSERT_TRUE(partial);
  EXPECT_EQ(std::count_if(partial->begin(), partial->end(),
                          [](const auto& r) { return r.end == GameEnd::NotStarted; }),
            4);
  // A complete study of one cohort has a different grid from the two slices still in the list,
  // which makes the merge return 2.
  ASSERT_EQ(simulate::RunStudy(Options({"Control"}, "other"), environment), 0);
  merge.mergeFolders.push_back(dir.Path() / "other");
  EXPECT_EQ(simulate::MergeStudies(merge, environment), 2);
  EXPECT_NE(Read(errorFile.get()).find("a slice of another study"), std::string::npos);
}

}  // namespace
