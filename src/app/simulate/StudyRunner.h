#pragma once
// Plays a study's games as child processes of the game's own program and writes the study's
// folder; joins slices of a study into one.

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/simulate/GameRecord.h"
#include "app/simulate/SimulateOptions.h"
#include "app/simulate/StudyFiles.h"

namespace simulate {

struct StudyEnvironment {
  std::filesystem::path program;  // the game, run with --headless and the game's options
  std::string commandLine;
  std::string build;
  std::FILE* progress = stdout;
  bool terminal = false;
  std::FILE* errors = stderr;
  std::function<bool()> stopRequested;  // the person asked the study to stop (Ctrl-C)
};

// The exit code: 0 when the study's files are written (games that crashed or hung are in them),
// 2 when they cannot be.
int RunStudy(const SimulateOptions& options, const StudyEnvironment& environment);
int MergeStudies(const SimulateOptions& options, const StudyEnvironment& environment);

// Writes games.jsonl, study.json, summary.csv, summary.jsonl and report.html in `folder`.
bool WriteStudy(const std::filesystem::path& folder, const StudyInfo& info,
                const std::vector<GameRecord>& records, const std::filesystem::path& compare,
                std::string& error);

}  // namespace simulate
