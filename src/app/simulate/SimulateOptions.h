#pragma once
// The command line of `springshot simulate` and `springshot simulate merge`.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/simulate/StudyGrid.h"

namespace simulate {

struct SimulateOptions {
  bool merge = false;
  std::vector<std::filesystem::path> mergeFolders;
  StudyGrid grid;
  Shard shard;
  int jobs = 1;
  std::filesystem::path out = "study";
  std::filesystem::path compare;  // empty: none
  double timeLimitSeconds = 0;    // wall-clock seconds per game; 0: from the number of levels
  double gameSecondsPerLevel = 300;
  // Wall-clock seconds one game may take before it is killed as hung.
  double TimeLimit() const;
};

struct ParsedSimulateOptions {
  std::optional<SimulateOptions> options;
  int exitCode = 0;
  std::string output;  // --help (exit 0) or the one line naming what is wrong (exit 2)
};

// `arguments` follow "simulate"; `knownCohorts` is what "all" means and what a name must be.
ParsedSimulateOptions ParseSimulateOptions(const std::vector<std::string>& arguments,
                                           const std::vector<std::string>& knownCohorts,
                                           int defaultJobs);

}  // namespace simulate
