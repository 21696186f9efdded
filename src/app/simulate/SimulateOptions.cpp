/*
 * Parses and checks the command line of a study or of a merge. The leading word "merge" selects
 * which options are registered, CLI11 fills them, and the list-like texts are then split and
 * validated by hand. The result holds either complete options or a text with an exit code, so the
 * caller needs no further checks on the grid, which comes out non-empty and free of duplicate
 * cohorts and skills.
 */
#include "app/simulate/SimulateOptions.h"

#include <algorithm>
#include <sstream>

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include "app/HelpFormatter.h"

namespace simulate {

namespace {

// An empty options field is what tells the caller to print the text and leave with exit code 2.
ParsedSimulateOptions FailSimulate(const std::string& message) {
  return {std::nullopt, 2, "springshot simulate: " + message};
}

// Empty items are dropped, so "a,,b," gives a and b, and a text of commas alone gives an empty
// list that the caller must refuse. Spaces are kept as part of an item.
std::vector<std::string> SplitList(const std::string& text) {
  std::vector<std::string> items;
  std::stringstream in(text);
  std::string item;
  while (std::getline(in, item, ',')) {
    if (!item.empty()) items.push_back(item);
  }
  return items;
}

}  // namespace

double SimulateOptions::TimeLimit() const {
  // Zero means the limit follows the number of levels: 5 levels give 30 + 20 * 5 = 130 seconds.
  return timeLimitSeconds > 0 ? timeLimitSeconds : 30.0 + 20.0 * grid.levels;
}

ParsedSimulateOptions ParseSimulateOptions(const std::vector<std::string>& arguments,
                                           const std::vector<std::string>& knownCohorts,
                                           int defaultJobs) {
  SimulateOptions o;
  // The core count can be 0 when it is unknown, and at least one game must be able to run.
  o.jobs = std::max(1, defaultJobs);
  o.grid.seeds = 5;
  o.grid.levels = 5;
  const bool merge = !arguments.empty() && arguments.front() == "merge";
  CLI::App app{merge ? "Joins the slices of a study (--shard) into one report."
                     : "Plays many headless games in parallel over a grid of cohorts, skills "
                       "and seeds, and writes what they show (CSV, JSON lines, an HTML report).",
               merge ? "springshot simulate merge" : "springshot simulate"};
  app.set_help_flag("-h,--help", "Show these options and exit");
  app.formatter(std::make_shared<HelpFormatter>());
  // These texts are the defaults for options that need more than CLI11's own conversion; they are
  // split and checked after parsing, so a default takes the same path as a typed value.
  std::string cohorts = "Control";
  std::string skills = "0,0.3,0.5,0.7,1";
  std::string shard = "1/1";
  if (merge) {
    app.add_option("folders", o.mergeFolders, "The slices' output folders")->required();
  } else {
    app.add_option("--cohorts", cohorts,
                   "all, or cohort names separated by commas (default Control)")
        ->type_name("all|NAME,...");
    app.add_option(
           "--skills", skills,
           "The simulated player's skills, 0..1, separated by commas (default 0,0.3,0.5,0.7,1)")
        ->type_name("S,...");
    app.add_option("--seeds", o.grid.seeds, "Seeds 1..N of every cohort and skill (default 5)")
        ->type_name("N");
    app.add_option("--levels", o.grid.levels, "Levels completed per game (default 5)")
        ->type_name("N");
    app.add_option("--from-level", o.grid.fromLevel,
                   "Every game starts at this stored level (default 1)")
        ->type_name("N");
    app.add_option("--jobs", o.jobs, "Games played at once (default: one per core)")
        ->type_name("N");
    app.add_option("--shard", shard, "Play only the I-th of N slices of the grid")
        ->type_name("I/N");
    app.add_option("--time-limit", o.timeLimitSeconds,
                   "Wall-clock seconds a game may take before it is killed as hung (default 30 "
                   "+ 20 per level)")
        ->type_name("S");
    app.add_option("--game-seconds", o.gameSecondsPerLevel,
                   "Game seconds per level after which a game stops as unfinished (default 300)")
        ->type_name("S");
  }
  app.add_option("--out", o.out, "Where the study's files go (default: study)")->type_name("DIR");
  app.add_option("--compare", o.compare, "A previous study's folder, shown beside this one")
      ->type_name("DIR");

  // CLI11 takes a vector of arguments in reverse order and consumes it from the back. The leading
  // "merge" is therefore the last element here, and pop_back removes it before it could be read as
  // a folder.
  std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
  if (merge) reversed.pop_back();
  try {
    app.parse(reversed);
  } catch (const CLI::CallForHelp&) {
    // CallForHelp derives from ParseError, so its handler has to come first or --help would be
    // reported as an error.
    return {std::nullopt, 0, app.help()};
  } catch (const CLI::ParseError& e) {
    std::string what = e.what();
    // Only the first line is kept, because the output promises one line naming what is wrong.
    if (const auto newline = what.find('\n'); newline != std::string::npos) what.resize(newline);
    return FailSimulate(what + " (see --help)");
  }
  o.merge = merge;
  if (o.out.empty()) return FailSimulate("--out: the folder name is empty");
  // A merge takes its grid from the slices' own study files, so the grid checks below do not apply
  // to it.
  if (merge) return {std::move(o), 0, {}};

  if (cohorts == "all") {
    o.grid.cohorts = knownCohorts;
  } else {
    for (const std::string& name : SplitList(cohorts)) {
      if (std::find(knownCohorts.begin(), knownCohorts.end(), name) == knownCohorts.end())
        return FailSimulate(fmt::format("--cohorts: no cohort is named '{}'", name));
      // A repeated name is dropped silently; otherwise the same cohort, skill and seed would
      // appear under two indices.
      if (std::find(o.grid.cohorts.begin(), o.grid.cohorts.end(), name) == o.grid.cohorts.end())
        o.grid.cohorts.push_back(name);
    }
  }
  if (o.grid.cohorts.empty()) return FailSimulate("--cohorts: no cohort named");
  for (const std::string& text : SplitList(skills)) {
    float skill = -1;
    try {
      std::size_t used = 0;
      skill = std::stof(text, &used);
      // stof stops at the first character it cannot use. For "0.5x" it reads 3 of 4 characters, so
      // the value becomes -1 and fails the range check below.
      if (used != text.size()) skill = -1;
    } catch (const std::exception&) {
      skill = -1;
    }
    // Written as a negated range so that NaN, which stof accepts as "nan" and which fails every
    // comparison, is refused too.
    if (!(skill >= 0.0f && skill <= 1.0f))
      return FailSimulate(fmt::format("--skills: '{}' is not a number from 0 to 1", text));
    if (std::find(o.grid.skills.begin(), o.grid.skills.end(), skill) == o.grid.skills.end())
      o.grid.skills.push_back(skill);
  }
  if (o.grid.skills.empty()) return FailSimulate("--skills: no skill named");
  if (o.grid.seeds < 1) return FailSimulate("--seeds: needs at least 1");
  if (o.grid.levels < 1) return FailSimulate("--levels: needs at least 1");
  if (o.grid.fromLevel < 1) return FailSimulate("--from-level: levels count from 1");
  if (o.jobs < 1) return FailSimulate("--jobs: needs at least 1");
  if (o.timeLimitSeconds < 0) return FailSimulate("--time-limit: not a number of seconds");
  // The negation refuses NaN as well as zero and negative values.
  if (!(o.gameSecondsPerLevel > 0)) return FailSimulate("--game-seconds: not a number of seconds");
  const auto parsedShard = Shard::Parse(shard);
  if (!parsedShard)
    return FailSimulate(fmt::format("--shard: '{}' is not I/N with 1 <= I <= N", shard));
  o.shard = *parsedShard;
  return {std::move(o), 0, {}};
}

}  // namespace simulate
