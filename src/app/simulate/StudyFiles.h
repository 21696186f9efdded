#pragma once
// A study's folder: study.json (the grid, the slice, the command line and the build) and
// games.jsonl (one record per game). A merge reads these and nothing else.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/simulate/GameRecord.h"
#include "app/simulate/StudyGrid.h"

namespace simulate {

struct StudyInfo {
  StudyGrid grid;
  Shard shard;
  std::string commandLine;
  std::string build;
};

inline constexpr const char* kStudyFile = "study.json";
inline constexpr const char* kGamesFile = "games.jsonl";

// False with `error` set when the file cannot be written.
bool WriteStudyInfo(const std::filesystem::path& folder, const StudyInfo& info, std::string& error);
std::optional<StudyInfo> ReadStudyInfo(const std::filesystem::path& folder, std::string& error);

bool WriteGames(const std::filesystem::path& folder, const std::vector<GameRecord>& records,
                std::string& error);
// Lines that are not records are skipped and counted in `skipped`.
std::optional<std::vector<GameRecord>> ReadGames(const std::filesystem::path& folder, int& skipped,
                                                 std::string& error);

}  // namespace simulate
