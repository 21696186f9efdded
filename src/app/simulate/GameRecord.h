#pragma once
// What one game of a study left behind: its levels from the game's --report lines, its ads from
// the publisher SDK's events file, and how the game ended. Stored one JSON line per game
// (games.jsonl), which is all a merge of slices needs.

#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "app/simulate/StudyGrid.h"

namespace simulate {

struct LevelPlay {
  int level = 0;
  bool won = false;
  int score = 0;
  double seconds = 0;
  int throws = 0;
  int goals = 0;
  bool operator==(const LevelPlay&) const = default;
};

// The ads shown while a level was being played (from its start to the next level's start) and
// the session time spent there.
struct LevelAds {
  int interstitials = 0;
  int rewarded = 0;
  double sessionSeconds = 0;
  bool operator==(const LevelAds&) const = default;
};

enum class GameEnd { Finished, Unfinished, Crashed, Hung, NotStarted };

struct GameRecord {
  std::size_t index = 0;
  GameKey key;
  GameEnd end = GameEnd::Finished;
  std::string detail;  // how a game that did not finish ended, for a person
  std::vector<LevelPlay> levels;
  std::map<int, LevelAds> ads;
  std::optional<double> firstInterstitial;  // session seconds
  bool operator==(const GameRecord&) const = default;

  // Adds the report's lines; a line that cannot be read is skipped. False when the file is
  // missing.
  bool ReadReport(const std::filesystem::path& file);
  void ReadEvents(const std::filesystem::path& file);
};

const char* GameEndName(GameEnd end);

nlohmann::ordered_json ToJson(const GameRecord& record);
// None when the line is not a game record.
std::optional<GameRecord> GameRecordFromJson(const nlohmann::json& line);

}  // namespace simulate
