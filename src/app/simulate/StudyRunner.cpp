/*
 * Runs a slice of a study's games as separate processes, or joins the records of slices already
 * played, and writes the result folder. RunStudy prepares a folder per game, lets a GamePool run
 * the jobs and builds a GameRecord from what each game left behind. MergeStudies gets its records
 * from the slices' folders and fills the gaps. Both end in WriteStudy, so a merged study has the
 * same files as one played in a single run.
 */
#include "app/simulate/StudyRunner.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <map>
#include <set>
#include <system_error>

#include <fmt/format.h>

#include "app/simulate/GamePool.h"
#include "app/simulate/HtmlReport.h"
#include "app/simulate/StudyProgress.h"
#include "app/simulate/StudySummary.h"
#include "app/simulate/SummaryTables.h"
#include "platform/sdk/PublisherSdk.h"
#include "platform/storage/SettingsStore.h"

namespace simulate {

namespace {

// The paths of one game, all under its own folder so that parallel games share no files and one
// removal clears everything.
struct GameFiles {
  std::filesystem::path folder;
  std::filesystem::path Data() const { return folder / "data"; }
  std::filesystem::path Report() const { return folder / "report.jsonl"; }
  std::filesystem::path Output() const { return folder / "output.txt"; }
};

bool WriteText(const std::filesystem::path& file, const std::string& text, std::string& error) {
  std::ofstream out(file);
  out << text;
  out.flush();
  if (out) return true;
  error = "cannot write " + file.string();
  return false;
}

// Counts line breaks, so a line still being written is left out, and a report that does not exist
// yet counts as 0.
int CountLines(const std::filesystem::path& file) {
  std::ifstream in(file);
  return static_cast<int>(
      std::count(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>(), '\n'));
}

// A fresh data folder, at the stored level the study starts from.
bool PrepareGame(const GameFiles& files, int fromLevel, std::string& error) {
  std::error_code ec;
  // Leftovers of an earlier study in the same output folder must go first, or their report and
  // events could be read as this game's.
  std::filesystem::remove_all(files.folder, ec);
  std::filesystem::create_directories(files.Data(), ec);
  if (ec) {
    error = fmt::format("cannot make {}: {}", files.Data().string(), ec.message());
    return false;
  }
  // The starting level is written to the game's settings before it starts; for level 1 the data
  // folder stays empty.
  if (fromLevel > 1) {
    const auto settings = engine::SettingsStore::Open(files.Data() / "settings.db");
    if (!settings) {
      error = "cannot store the starting level in " + files.Data().string();
      return false;
    }
    settings->SetInt("Level", fromLevel);
  }
  return true;
}

// The --seconds value covers the whole game, not one level: 300 seconds per level and 5 levels
// give 1500. The paths passed here are the ones RunStudy reads back when the game ends.
std::vector<std::string> GameArguments(const SimulateOptions& options,
                                       const StudyEnvironment& environment, const GameKey& key,
                                       const GameFiles& files) {
  return {environment.program.string(),
          "--headless",
          fmt::format("--autoplay={:g}", key.skill),
          "--seed",
          std::to_string(key.seed),
          "--cohort",
          key.cohort,
          "--levels",
          std::to_string(options.grid.levels),
          "--seconds",
          fmt::format("{:g}", options.gameSecondsPerLevel * options.grid.levels),
          "--data-dir",
          files.Data().string(),
          "--report",
          files.Report().string()};
}

// The order of the tests matters: a game that never started or ran out of time is named as such
// before its exit is looked at. Only a clean exit is judged by its levels, so a game that crashes
// after completing all of them still counts as crashed.
GameEnd EndOf(const PoolOutcome& outcome, std::size_t levels, int wanted) {
  if (!outcome.started) return GameEnd::NotStarted;
  if (outcome.timedOut) return GameEnd::Hung;
  if (!outcome.Clean()) return GameEnd::Crashed;
  return levels >= static_cast<std::size_t>(wanted) ? GameEnd::Finished : GameEnd::Unfinished;
}

std::string Describe(const GameKey& key) {
  return fmt::format("cohort {} skill {:g} seed {}", key.cohort, key.skill, key.seed);
}

}  // namespace

bool WriteStudy(const std::filesystem::path& folder, const StudyInfo& info,
                const std::vector<GameRecord>& records, const std::filesystem::path& compare,
                std::string& error) {
  std::vector<GameRecord> sorted = records;
  // Games arrive in the order they ended, which changes from run to run; sorting by index makes
  // the files independent of that.
  std::sort(sorted.begin(), sorted.end(),
            [](const GameRecord& a, const GameRecord& b) { return a.index < b.index; });
  ReportInput report;
  report.info = info;
  report.cells = Summarise(sorted);
  for (const GameRecord& r : sorted)
    if (r.end != GameEnd::Finished) report.troubled.push_back(r);
  if (!compare.empty()) {
    // The previous summary is read before anything is written. Comparing with the output folder
    // itself thus still sees the old summary, and an unreadable one leaves the folder's files
    // untouched.
    if (auto previous = ReadSummaryJsonLines(compare / kSummaryJsonLines)) {
      report.previous = std::move(*previous);
      report.previousName = compare.string();
    } else {
      error = "cannot read the study to compare with, " + (compare / kSummaryJsonLines).string();
      return false;
    }
  }
  // The chain stops at the first file that fails, with error naming it; files written before it
  // stay.
  return WriteGames(folder, sorted, error) && WriteStudyInfo(folder, info, error) &&
         WriteText(folder / kSummaryCsv, SummaryCsv(report.cells, info), error) &&
         WriteText(folder / kSummaryJsonLines, SummaryJsonLines(report.cells, info), error) &&
         WriteText(folder / kReportFile, HtmlReport(report), error);
}

int RunStudy(const SimulateOptions& options, const StudyEnvironment& environment) {
  std::error_code ec;
  std::filesystem::create_directories(options.out, ec);
  if (ec || !std::filesystem::is_directory(options.out)) {
    std::fprintf(environment.errors, "springshot simulate: cannot use the folder %s\n",
                 options.out.c_str());
    return 2;
  }
  const StudyGrid& grid = options.grid;
  // A job's number is its position in this slice, not its grid index. The jobs and files vectors
  // are filled in the same order, so slice[job], files[job] and jobs[job] all mean the same game.
  const std::vector<std::size_t> slice = grid.Slice(options.shard);
  std::vector<GameFiles> files;
  std::vector<PoolJob> jobs;
  // Whole milliseconds: a limit of 130 seconds becomes 130000.
  const auto limit =
      std::chrono::milliseconds(static_cast<std::int64_t>(options.TimeLimit() * 1000.0));
  std::vector<GameRecord> records;
  for (const std::size_t index : slice) {
    const GameKey key = grid.Game(index);
    // Named by the grid index padded to six digits, such as 000037, so the folder is tied to the
    // game and not to its place in the slice.
    GameFiles game{options.out / "games" / fmt::format("{:06}", index)};
    std::string error;
    // All folders are prepared before the first game starts, so a failure here ends the study
    // before any game has been played.
    if (!PrepareGame(game, grid.fromLevel, error)) {
      std::fprintf(environment.errors, "springshot simulate: %s\n", error.c_str());
      return 2;
    }
    jobs.push_back({GameArguments(options, environment, key, game), game.Output(), limit});
    files.push_back(game);
  }

  const auto started = std::chrono::steady_clock::now();
  ProgressCounts counts;
  counts.games = static_cast<int>(slice.size());
  counts.levels = counts.games * grid.levels;
  int levelsOfFinished = 0;
  std::set<std::size_t> running;
  StudyProgress progress(environment.progress, environment.terminal);
  // Finished games contribute a stored sum, while running ones are counted anew from their reports
  // on each call. Each game is capped at the wanted levels so that extra report lines cannot push
  // the total past counts.levels.
  const auto show = [&] {
    counts.elapsedSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    counts.levelsDone = levelsOfFinished;
    for (const std::size_t job : running)
      counts.levelsDone += std::min(grid.levels, CountLines(files[job].Report()));
    progress.Show(counts);
  };
  int troubled = 0;
  GamePool pool(options.jobs);
  // The callbacks work on this function's local variables by reference, and the code after Run
  // relies on the records they collected.
  pool.Run(jobs,
           {.started = [&](std::size_t job) { running.insert(job); },
            .finished =
                [&](std::size_t job, const PoolOutcome& outcome) {
                  // Taken out before show() runs at the end of this callback, or its levels would
                  // count twice: once from the report and once in levelsOfFinished.
                  running.erase(job);
                  GameRecord record;
                  record.index = slice[job];
                  record.key = grid.Game(record.index);
                  // Both files have to be read before the folder is removed below, and EndOf needs
                  // the number of levels found in them.
                  record.ReadReport(files[job].Report());
                  record.ReadEvents(files[job].Data() / engine::PublisherSdk::kEventsFileName);
                  record.end = EndOf(outcome, record.levels.size(), grid.levels);
                  if (record.end == GameEnd::Unfinished) {
                    record.detail = fmt::format("unfinished: {} of {} levels completed",
                                                record.levels.size(), grid.levels);
                  } else if (record.end != GameEnd::Finished) {
                    // A game that did start also tells how far it got; for one that did not, the
                    // pool's description is all there is.
                    record.detail = outcome.started
                                        ? fmt::format("{} after {} levels", outcome.Describe(),
                                                      record.levels.size())
                                        : outcome.Describe();
                  }
                  ++counts.gamesDone;
                  levelsOfFinished += std::min(grid.levels, static_cast<int>(record.levels.size()));
                  // Only finished games lose their folder. The others keep their data, report and
                  // output for whoever looks into them.
                  if (record.end == GameEnd::Finished) {
                    std::error_code ignored;
                    std::filesystem::remove_all(files[job].folder, ignored);
                  } else if (outcome.stopped) {
                    ++troubled;  // told in one line at the end
                  } else {
                    ++troubled;
                    // Ends the bar's line so that the message starts on a line of its own; the
                    // show() below draws the bar again.
                    progress.Done();
                    std::fprintf(environment.errors,
                                 "springshot simulate: game %s %s; its files are in %s\n",
                                 Describe(record.key).c_str(), record.detail.c_str(),
                                 files[job].folder.c_str());
                  }
                  records.push_back(std::move(record));
                  show();
                },
            .tick =
                [&] {
                  // Without a terminal, lines are meant for finished games only, so a tick skips
                  // rereading the reports.
                  if (environment.terminal) show();
                },
            .stopRequested = environment.stopRequested});
  progress.Done();
  std::error_code ignored;
  // Removing a directory that still has entries fails, which keeps the folders of games that did
  // not finish; the error is expected and ignored.
  std::filesystem::remove(options.out / "games", ignored);  // only when empty

  const StudyInfo info{grid, options.shard, environment.commandLine, environment.build};
  std::string error;
  if (!WriteStudy(options.out, info, records, options.compare, error)) {
    std::fprintf(environment.errors, "springshot simulate: %s\n", error.c_str());
    return 2;
  }
  std::fprintf(environment.progress, "simulate: %zu games, %d did not finish; the report is %s\n",
               records.size(), troubled, (options.out / kReportFile).c_str());
  // Games that crashed or hung are results of the study and do not change the exit code; 2 is kept
  // for a study that could not be set up or written.
  return 0;
}

// The first folder sets the grid, and each later one must match it exactly. Records are gathered
// by grid index, so neither the order of the folders nor of their lines affects the order of the
// result.
int MergeStudies(const SimulateOptions& options, const StudyEnvironment& environment) {
  std::optional<StudyInfo> merged;
  std::map<std::size_t, GameRecord> byIndex;
  for (const std::filesystem::path& folder : options.mergeFolders) {
    std::string error;
    const auto info = ReadStudyInfo(folder, error);
    int skipped = 0;
    // The games are read only when the description was, so error holds the message of whichever
    // step failed.
    auto records = info ? ReadGames(folder, skipped, error) : std::nullopt;
    if (!info || !records) {
      std::fprintf(environment.errors, "springshot simulate merge: %s\n", error.c_str());
      return 2;
    }
    if (skipped > 0) {
      std::fprintf(environment.errors,
                   "springshot simulate merge: %d lines of %s are not game records; skipped\n",
                   skipped, (folder / kGamesFile).c_str());
    }
    if (!merged) {
      merged = *info;
    } else if (!(info->grid == merged->grid)) {
      std::fprintf(environment.errors,
                   "springshot simulate merge: %s is a slice of another study (its cohorts, "
                   "skills, seeds or levels differ)\n",
                   folder.c_str());
      return 2;
    } else if (info->build != merged->build) {
      // Another build is only reported, as its games still belong to the same grid; the merged
      // study keeps the first folder's build text.
      std::fprintf(environment.errors,
                   "springshot simulate merge: %s comes from another build (%s)\n", folder.c_str(),
                   info->build.c_str());
    }
    for (GameRecord& record : *records) {
      // The index is tested first because Game() must not be called past the grid. Comparing the
      // key as well catches a record whose index fits but whose cohort, skill or seed does not.
      if (record.index >= merged->grid.GameCount() ||
          record.key != merged->grid.Game(record.index)) {
        std::fprintf(environment.errors,
                     "springshot simulate merge: a record of %s is not a game of the study; "
                     "skipped\n",
                     folder.c_str());
        continue;
      }
      // try_emplace leaves an existing entry alone, so with duplicates the folder named earlier on
      // the command line wins.
      if (!byIndex.try_emplace(record.index, std::move(record)).second) {
        std::fprintf(environment.errors,
                     "springshot simulate merge: game %zu is in more than one slice; the first "
                     "is kept\n",
                     record.index);
      }
    }
  }
  std::vector<GameRecord> records;
  int missing = 0;
  // Walking the whole grid gives each game exactly one record, in index order. Reading merged here
  // needs at least one folder, which the parser ensures by making the folders required.
  for (std::size_t index = 0; index < merged->grid.GameCount(); ++index) {
    if (auto found = byIndex.find(index); found != byIndex.end()) {
      records.push_back(std::move(found->second));
      continue;
    }
    ++missing;
    // A game nobody played is entered as not started, so the report lists it among the troubled
    // games instead of quietly resting on fewer games.
    GameRecord absent;
    absent.index = index;
    absent.key = merged->grid.Game(index);
    absent.end = GameEnd::NotStarted;
    absent.detail = "in none of the slices merged";
    records.push_back(std::move(absent));
  }
  if (missing > 0) {
    std::fprintf(environment.errors,
                 "springshot simulate merge: %d games of the study are in none of the slices\n",
                 missing);
  }
  std::error_code ec;
  std::filesystem::create_directories(options.out, ec);
  StudyInfo info = *merged;
  // The result stands for the whole grid, so its slice goes back to 1/1 and its command line
  // becomes that of the merge.
  info.shard = {};
  info.commandLine = environment.commandLine;
  std::string error;
  // When the folder could not be made, ec short-circuits the write, and the message below comes
  // from ec because error is still empty.
  if (ec || !WriteStudy(options.out, info, records, options.compare, error)) {
    std::fprintf(environment.errors, "springshot simulate merge: %s\n",
                 ec ? ec.message().c_str() : error.c_str());
    return 2;
  }
  std::fprintf(environment.progress, "simulate merge: %zu games; the report is %s\n",
               records.size(), (options.out / kReportFile).c_str());
  return 0;
}

}  // namespace simulate
