/*
 * Writes and reads the two files through which a finished study can be merged later: one JSON
 * object describing it, and one JSON line per game. Failures come back as a false or empty result
 * with a message in error, not as exceptions. Reading is strict for the description, where a
 * missing grid field fails the whole read, and lenient for the games, where a bad line costs only
 * that line.
 */
#include "app/simulate/StudyFiles.h"

#include <fstream>

#include <nlohmann/json.hpp>

namespace simulate {

namespace {

// Flushing first brings out errors still hidden by buffering, such as a full disk. A file that
// could not be opened also ends here, since its stream stays failed through the writes.
bool FinishWrite(std::ofstream& out, const std::filesystem::path& file, std::string& error) {
  out.flush();
  if (out) return true;
  error = "cannot write " + file.string();
  return false;
}

}  // namespace

bool WriteStudyInfo(const std::filesystem::path& folder, const StudyInfo& info,
                    std::string& error) {
  const std::filesystem::path file = folder / kStudyFile;
  std::ofstream out(file);
  const nlohmann::ordered_json json = {
      {"cohorts", info.grid.cohorts},
      {"skills", info.grid.skills},
      {"seeds", info.grid.seeds},
      {"levels", info.grid.levels},
      {"fromLevel", info.grid.fromLevel},
      {"shard", std::to_string(info.shard.index) + "/" + std::to_string(info.shard.count)},
      {"commandLine", info.commandLine},
      {"build", info.build}};
  out << json.dump(2) << '\n';
  return FinishWrite(out, file, error);
}

std::optional<StudyInfo> ReadStudyInfo(const std::filesystem::path& folder, std::string& error) {
  const std::filesystem::path file = folder / kStudyFile;
  std::ifstream in(file);
  if (!in) {
    error = "no " + file.string();
    return std::nullopt;
  }
  // With exceptions off, broken text yields a discarded value; the first at() below then throws,
  // so bad syntax and missing fields end in the same handler.
  const nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
  try {
    StudyInfo info;
    info.grid.cohorts = json.at("cohorts").get<std::vector<std::string>>();
    info.grid.skills = json.at("skills").get<std::vector<float>>();
    info.grid.seeds = json.at("seeds").get<int>();
    info.grid.levels = json.at("levels").get<int>();
    info.grid.fromLevel = json.at("fromLevel").get<int>();
    // Unreadable slice text falls back to 1/1, whereas the grid fields above are required.
    info.shard = Shard::Parse(json.at("shard").get<std::string>()).value_or(Shard{});
    // The command line and build may be absent and then read as empty.
    info.commandLine = json.value("commandLine", "");
    info.build = json.value("build", "");
    return info;
  } catch (const nlohmann::json::exception&) {
    error = file.string() + " is not a study description";
    return std::nullopt;
  }
}

bool WriteGames(const std::filesystem::path& folder, const std::vector<GameRecord>& records,
                std::string& error) {
  const std::filesystem::path file = folder / kGamesFile;
  std::ofstream out(file);
  // dump() without an indent puts no line break in a record, which ReadGames relies on to split
  // the file by lines.
  for (const GameRecord& record : records)
    out << ToJson(record).dump() << '\n';
  return FinishWrite(out, file, error);
}

std::optional<std::vector<GameRecord>> ReadGames(const std::filesystem::path& folder, int& skipped,
                                                 std::string& error) {
  const std::filesystem::path file = folder / kGamesFile;
  std::ifstream in(file);
  if (!in) {
    error = "no " + file.string();
    return std::nullopt;
  }
  std::vector<GameRecord> records;
  std::string text;
  while (std::getline(in, text)) {
    const nlohmann::json line = nlohmann::json::parse(text, nullptr, false);
    std::optional<GameRecord> record;
    if (!line.is_discarded() && line.is_object()) record = GameRecordFromJson(line);
    if (record) {
      records.push_back(std::move(*record));
    } else {
      // Blank and cut-off lines count here too. The counter is added to and never reset, so the
      // caller sets it to zero.
      ++skipped;
    }
  }
  return records;
}

}  // namespace simulate
