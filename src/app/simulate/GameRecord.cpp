/*
 * Turns the files a game wrote into one record, and the record into a JSON line and back.
 * ReadReport appends a LevelPlay for each usable line, while ReadEvents goes through the events in
 * file order and charges ads and time to the level started last. Both pass over lines that are not
 * JSON objects. ToJson and GameRecordFromJson depend on the same key names and the same table of
 * end names, so they have to change together.
 */
#include "app/simulate/GameRecord.h"

#include <fstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace simulate {

namespace {

std::optional<nlohmann::json> ParseRecordLine(const std::string& text) {
  // With exceptions turned off, bad JSON comes back as a discarded value, so a line cut short when
  // a game was killed costs only itself.
  nlohmann::json line = nlohmann::json::parse(text, nullptr, false);
  if (line.is_discarded() || !line.is_object()) return std::nullopt;
  return line;
}

constexpr std::pair<GameEnd, const char*> kGameEndNames[] = {{GameEnd::Finished, "finished"},
                                                             {GameEnd::Unfinished, "unfinished"},
                                                             {GameEnd::Crashed, "crashed"},
                                                             {GameEnd::Hung, "hung"},
                                                             {GameEnd::NotStarted, "not started"}};

// 0.3, not the float's 0.30000001192092896.
double ShortSkill(float skill) {
  // Six significant digits drop the float's rounding tail, and reading the text back gives the
  // nearest double, which the JSON writer prints in its short form.
  return std::stod(fmt::format("{:g}", skill));
}

}  // namespace

const char* GameEndName(GameEnd end) {
  for (const auto& [value, name] : kGameEndNames)
    if (value == end) return name;
  return "unknown";
}

bool GameRecord::ReadReport(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) return false;
  std::string text;
  while (std::getline(in, text)) {
    const auto line = ParseRecordLine(text);
    if (!line) continue;
    LevelPlay play;
    play.level = line->value("level", 0);
    play.won = line->value("result", "") == "won";
    play.score = line->value("score", 0);
    play.seconds = line->value("seconds", 0.0);
    play.throws = line->value("throws", 0);
    play.goals = line->value("goals", 0);
    // A line without a level gets the default 0 and is dropped here. Other absent fields keep
    // their defaults, so a missing result counts as not won.
    if (play.level > 0) levels.push_back(play);
  }
  return true;
}

// A missing file gives no lines and leaves the record as it was. Levels are keyed by number, so a
// level played twice adds up in one entry.
void GameRecord::ReadEvents(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::string text;
  std::optional<int> level;
  double levelSince = 0;
  double lastTime = 0;
  while (std::getline(in, text)) {
    const auto line = ParseRecordLine(text);
    if (!line) continue;
    // An event without a time takes the previous event's, so it adds nothing to the session time.
    const double time = line->value("time", lastTime);
    lastTime = time;
    const std::string event = line->value("event", "");
    if (event == "game_started") {
      // Closes the level before: with level 3 started at 10 s and level 4 at 55 s, level 3 gets 45
      // s. This must come before level and levelSince are overwritten.
      if (level) ads[*level].sessionSeconds += time - levelSince;
      try {
        level = std::stoi(line->value("level", "0"));
      } catch (const std::exception&) {
        // Without a readable level number no level is current, so ads and time go uncounted until
        // the next readable start.
        level.reset();
      }
      levelSince = time;
    } else if (event == "ad_shown" && level) {
      if (line->value("kind", "") == "interstitial") {
        ++ads[*level].interstitials;
        // Kept from the first one only, in the session's time and not the level's. An interstitial
        // shown before any level start does not count.
        if (!firstInterstitial) firstInterstitial = time;
      } else {
        ++ads[*level].rewarded;
      }
    }
  }
  // No later start closes the last level, so it runs to the last event read.
  if (level) ads[*level].sessionSeconds += lastTime - levelSince;
}

// The ordered type keeps the keys as written here, and the ads come out in rising level order
// because they are held in a map.
nlohmann::ordered_json ToJson(const GameRecord& record) {
  nlohmann::ordered_json levels = nlohmann::ordered_json::array();
  for (const LevelPlay& play : record.levels) {
    levels.push_back({{"level", play.level},
                      {"won", play.won},
                      {"score", play.score},
                      {"seconds", play.seconds},
                      {"throws", play.throws},
                      {"goals", play.goals}});
  }
  nlohmann::ordered_json ads = nlohmann::ordered_json::array();
  for (const auto& [level, shown] : record.ads) {
    ads.push_back({{"level", level},
                   {"interstitials", shown.interstitials},
                   {"rewarded", shown.rewarded},
                   {"sessionSeconds", shown.sessionSeconds}});
  }
  nlohmann::ordered_json line = {{"game", record.index},
                                 {"cohort", record.key.cohort},
                                 {"skill", ShortSkill(record.key.skill)},
                                 {"seed", record.key.seed},
                                 {"end", GameEndName(record.end)},
                                 {"detail", record.detail},
                                 {"levels", levels},
                                 {"ads", ads}};
  // Left out when no interstitial was shown, so that "none" is not confused with one at 0 s; the
  // reader tests for the key.
  if (record.firstInterstitial) line["firstInterstitial"] = *record.firstInterstitial;
  return line;
}

std::optional<GameRecord> GameRecordFromJson(const nlohmann::json& line) {
  // at() throws on a missing key and get() on a wrong type, and the handler turns both into an
  // empty result. The record is local, so a half-filled one never gets out.
  try {
    GameRecord record;
    record.index = line.at("game").get<std::size_t>();
    record.key = {line.at("cohort").get<std::string>(), line.at("skill").get<float>(),
                  line.at("seed").get<std::uint32_t>()};
    const std::string end = line.at("end").get<std::string>();
    // A new record starts as Finished, so without this flag an unknown end name would pass for a
    // finished game.
    bool known = false;
    for (const auto& [value, name] : kGameEndNames) {
      if (end == name) {
        record.end = value;
        known = true;
      }
    }
    if (!known) return std::nullopt;
    record.detail = line.value("detail", "");
    for (const auto& play : line.at("levels")) {
      record.levels.push_back({play.at("level").get<int>(), play.at("won").get<bool>(),
                               play.at("score").get<int>(), play.at("seconds").get<double>(),
                               play.at("throws").get<int>(), play.at("goals").get<int>()});
    }
    for (const auto& shown : line.at("ads")) {
      record.ads[shown.at("level").get<int>()] = {shown.at("interstitials").get<int>(),
                                                  shown.at("rewarded").get<int>(),
                                                  shown.at("sessionSeconds").get<double>()};
    }
    if (line.contains("firstInterstitial"))
      record.firstInterstitial = line.at("firstInterstitial").get<double>();
    return record;
  } catch (const nlohmann::json::exception&) {
    return std::nullopt;
  }
}

}  // namespace simulate
