#include "content/LevelTemplateFile.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <fmt/format.h>

#include "content/BallPrefab.h"
#include "content/BossHoopPrefab.h"
#include "content/CoinPrefab.h"
#include "content/CupRingPrefab.h"
#include "content/DestructibleBlockPrefab.h"
#include "content/FinishPartPrefab.h"
#include "content/HoopPrefab.h"
#include "content/LanePartPrefab.h"
#include "content/LevelPartPrefab.h"
#include "content/LevelPrefab.h"
#include "content/PlayerPrefab.h"
#include "content/PrefabData.h"
#include "content/TrampolinePrefab.h"
#include "content/TubesPrefab.h"
#include "content/WheelPrefab.h"
#include "platform/log/Log.h"
#include "platform/resources/Resources.h"

namespace content {
namespace {

using nlohmann::json;

constexpr std::size_t kMaxHoops = 16;
constexpr std::size_t kMaxProps = 8;
// In the level part section: the level also has a two-lane layout, with these fields.
constexpr std::string_view kTwoLanesKey = "twoLanes";

// What the kinds built so far; each builder reads what the ones before it made.
struct Parts {
  std::string name;
  engine::Template ball;
  engine::Template userBall;
  std::vector<engine::Template> perfectBalls;
  LevelPartPieces row;
  std::vector<json> hoopWeights;
  json firstHoop = json::object();
  engine::Template levelPart;
  int lanes = 0;
  float laneSpacing = 0;
  engine::Template userPlayer;
  engine::Template botPlayer;
  bool hasFinish = false;
  std::vector<std::string> named;  // the sections the template has
  engine::Template wheel;          // only where the template names one
  engine::Template tubes;
  engine::Template bossHoop;  // only where the template names one
  engine::Template finishPart;
  // The two-lane layout, when the level part section asks for one.
  engine::Template twoLanePart;
  float twoLaneSpacing = 0;
  engine::Template twoLaneFinish;
  engine::Template level;
};

// Returns why the section cannot be used; empty when it was built.
using KindBuilder = std::string (*)(const json& section, Parts& parts);

std::string NotAnObject(const json& section) {
  return section.is_object() ? std::string() : "is not an object";
}

std::string BuildBall(const json& section, Parts& parts) {
  if (auto bad = NotAnObject(section); !bad.empty()) return bad;
  // One section for both: the user's ball differs only in its effects and skin.
  parts.ball = BallPrefab::Build(BallPrefab::BotBall(section));
  parts.userBall = BallPrefab::Build(BallPrefab::UserBall(section));
  parts.perfectBalls = BallPrefab::BuildPerfectBalls(section);
  return {};
}

// One candidate (an object) or a list of them; each may carry its choice weight.
std::string BuildHoops(const json& section, Parts& parts) {
  const json list = section.is_object() ? json::array({section}) : section;
  if (!list.is_array()) return "is neither a hoop nor a list of hoops";
  if (list.empty()) return "lists no hoop";
  if (list.size() > kMaxHoops) return fmt::format("lists more than {} hoops", kMaxHoops);
  for (std::size_t i = 0; i < list.size(); ++i) {
    const json& hoop = list[i];
    if (!hoop.is_object()) return fmt::format("entry {} is not an object", i + 1);
    parts.row.hoops.push_back(HoopPrefab::Build(hoop));
    if (i == 0) parts.firstHoop = hoop;
    // The level part checks the weights (a bad one is logged and reads as 1).
    parts.hoopWeights.push_back(hoop.contains("weight") ? hoop["weight"] : json(1.0));
  }
  return {};
}

std::string BuildTrampoline(const json& section, Parts& parts) {
  if (auto bad = NotAnObject(section); !bad.empty()) return bad;
  parts.row.trampoline = TrampolinePrefab::Build(section);
  return {};
}

// Props are laid only where a template names them: one (an object) or a list of them.
std::string BuildProps(std::string_view key, const json& section, Parts& parts,
                       LaneProp (*build)(const json&)) {
  if (std::find(parts.named.begin(), parts.named.end(), key) == parts.named.end()) return {};
  const json list = section.is_object() ? json::array({section}) : section;
  if (!list.is_array()) return "is neither a prop nor a list of props";
  if (list.size() > kMaxProps) return fmt::format("lists more than {} props", kMaxProps);
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (!list[i].is_object()) return fmt::format("entry {} is not an object", i + 1);
    parts.row.props.push_back(build(list[i]));
  }
  return {};
}

std::string BuildCoins(const json& section, Parts& parts) {
  return BuildProps("coin", section, parts, CoinPrefab::Build);
}

std::string BuildBlocks(const json& section, Parts& parts) {
  return BuildProps("block", section, parts, DestructibleBlockPrefab::Build);
}

std::string BuildCupRings(const json& section, Parts& parts) {
  return BuildProps("cupRing", section, parts, CupRingPrefab::Build);
}

std::string BuildLanePart(const json& section, Parts& parts) {
  if (auto bad = NotAnObject(section); !bad.empty()) return bad;
  parts.row.lanePart = LanePartPrefab::Build(section);
  return {};
}

std::string BuildLevelPart(const json& section, Parts& parts) {
  if (auto bad = NotAnObject(section); !bad.empty()) return bad;
  json levelPart = section;
  levelPart.erase(std::string(kTwoLanesKey));
  levelPart["hoopWeights"] = parts.hoopWeights;
  parts.levelPart = LevelPartPrefab::Build(levelPart, parts.row);
  // Read as the level part reads them, for the bots and the floor.
  const PrefabData data("Level Part", levelPart);
  parts.lanes = data.Int("lanes", 4, 1, LevelPartPrefab::kMaxLanes);
  parts.laneSpacing = data.Float("laneSpacing", 3.0f, 0.5f, 100.0f);

  const auto twoLanes = section.find(kTwoLanesKey);
  if (twoLanes == section.end()) return {};
  if (!twoLanes->is_object()) return fmt::format("'{}' is not an object", kTwoLanesKey);
  json twoLanePart = levelPart;
  twoLanePart["lanes"] = 2;
  twoLanePart["laneSpacing"] = twoLanes->value("laneSpacing", json(parts.laneSpacing));
  parts.twoLanePart = LevelPartPrefab::Build(twoLanePart, parts.row);
  parts.twoLaneSpacing =
      PrefabData("Level Part", twoLanePart).Float("laneSpacing", 3.0f, 0.5f, 100.0f);
  return {};
}

std::string BuildPlayer(const json& section, Parts& parts) {
  if (auto bad = NotAnObject(section); !bad.empty()) return bad;
  parts.userPlayer =
      PlayerPrefab::Build(PlayerPrefab::UserPlayer(section), parts.userBall, parts.perfectBalls);
  return {};
}

std::string BuildBot(const json& section, Parts& parts) {
  if (auto bad = NotAnObject(section); !bad.empty()) return bad;
  parts.botPlayer = PlayerPrefab::Build(PlayerPrefab::BotPlayer(section), parts.ball);
  return {};
}

std::string BuildWheel(const json& section, Parts& parts) {
  if (std::find(parts.named.begin(), parts.named.end(), "wheel") == parts.named.end()) return {};
  if (auto bad = NotAnObject(section); !bad.empty()) return bad;
  parts.wheel = WheelPrefab::Build(section);
  return {};
}

std::string BuildTubes(const json& section, Parts& parts) {
  if (auto bad = NotAnObject(section); !bad.empty()) return bad;
  parts.tubes = TubesPrefab::Build(section);
  return {};
}

// A boss duel: the boss hoop in the finish part, and the bot is the boss.
std::string BuildBossHoop(const json& section, Parts& parts) {
  if (std::find(parts.named.begin(), parts.named.end(), "bossHoop") == parts.named.end()) return {};
  if (auto bad = NotAnObject(section); !bad.empty()) return bad;
  parts.bossHoop = BossHoopPrefab::Build(section);
  parts.botPlayer = BossHoopPrefab::Boss(section, parts.botPlayer);
  return {};
}

// Only a template that has a finish section gets a finish.
std::string BuildFinish(const json& section, Parts& parts) {
  if (!parts.hasFinish) return {};
  if (auto bad = NotAnObject(section); !bad.empty()) return bad;
  parts.finishPart =
      FinishPartPrefab::BuildAfter(section, parts.firstHoop, parts.row, parts.lanes,
                                   parts.laneSpacing, parts.wheel, parts.tubes, parts.bossHoop);
  if (parts.twoLanePart) {
    parts.twoLaneFinish =
        FinishPartPrefab::BuildAfter(section, parts.firstHoop, parts.row, 2, parts.twoLaneSpacing,
                                     parts.wheel, parts.tubes, parts.bossHoop);
  }
  return {};
}

// "parts" is a number, "byLevel", "everyFourLevels", or absent (by level). Anything else is
// logged and read as by level; a named count is left in place for the level to read.
PartCount PartCountOf(json& level, const std::string& name) {
  const auto found = level.find("parts");
  if (found == level.end()) return PartCount::ByLevel;
  if (found->is_number()) return PartCount::Named;
  const std::string count = found->is_string() ? found->get<std::string>() : found->dump();
  level.erase(found);
  if (count == "everyFourLevels") return PartCount::EveryFourLevels;
  if (count != "byLevel") {
    engine::LogWarning(
        "level '{}': parts '{}' is neither a number, byLevel nor everyFourLevels; "
        "by level",
        name, count);
  }
  return PartCount::ByLevel;
}

std::string BuildLevel(const json& section, Parts& parts) {
  if (auto bad = NotAnObject(section); !bad.empty()) return bad;
  json level = section;
  if (!level.contains("name")) level["name"] = parts.name;
  LevelPieces pieces;
  pieces.levelPart = parts.levelPart;
  pieces.userPlayer = parts.userPlayer;
  pieces.finishPart = parts.finishPart;
  pieces.botPlayers.assign(static_cast<std::size_t>(parts.lanes), parts.botPlayer);
  pieces.courseWidth = parts.laneSpacing * static_cast<float>(parts.lanes);
  // A template that names no number of parts leaves it to the level number.
  pieces.partCount = PartCountOf(level, parts.name);
  if (parts.twoLanePart) {
    pieces.twoLanes = {parts.twoLanePart, parts.twoLaneFinish, parts.twoLaneSpacing * 2.0f};
  }
  parts.level = LevelPrefab::Build(level, pieces);
  return {};
}

struct Kind {
  std::string_view key;
  KindBuilder build;
};

// Every prefab kind a template may name, in the order they are built (each needs the ones
// before it). A missing section is built from its defaults.
constexpr Kind kKinds[] = {
    {"ball", BuildBall},              // the ball every player throws
    {"hoops", BuildHoops},            // the hoop candidates of every level part
    {"trampoline", BuildTrampoline},  // under every lane part's throw origin
    {"lanePart", BuildLanePart},      // one per lane in every level part
    {"coin", BuildCoins},             // on the long jump into a lane part, on the user's lane
    {"block", BuildBlocks},           // under the hoop, cracked and burst by balls
    {"cupRing", BuildCupRings},       // beside the trampoline, turning as the hoop is passed
    {"levelPart", BuildLevelPart},    // a row of lane parts
    {"player", BuildPlayer},          // the user's player, on the last lane
    {"bot", BuildBot},                // the player of every other lane
    {"wheel", BuildWheel},            // the casino cohort's score wheel in the finish
    {"tubes", BuildTubes},            // the tubes cohort's tubes and cups in the finish
    {"bossHoop", BuildBossHoop},      // a boss duel's hoop in the finish, and the boss
    {"finish", BuildFinish},          // the last level part, where the race is decided
    {"level", BuildLevel},            // the level parts along the track, with the floor
};

const Kind* FindKind(std::string_view key) {
  for (const Kind& kind : kKinds) {
    if (kind.key == key) return &kind;
  }
  return nullptr;
}

constexpr std::string_view kNameKey = "name";

}  // namespace

bool LevelTemplateFile::IsKnownKind(std::string_view key) {
  return FindKind(key) != nullptr;
}

engine::Template LevelTemplateFile::Build(const json& description, const std::string& name,
                                          std::string& reason, Finish finish) {
  reason.clear();
  if (!description.is_object()) {
    reason = "is not a JSON object";
    return {};
  }
  Parts parts;
  parts.name = name;
  parts.hasFinish = description.contains("finish");
  for (const auto& [key, value] : description.items()) {
    if (key == kNameKey) {
      if (!value.is_string()) {
        reason = "its name is not text";
        return {};
      }
      parts.name = value.get<std::string>();
    } else if (FindKind(key)) {
      parts.named.push_back(key);
    } else {
      reason = fmt::format("names an unknown prefab kind '{}'", key);
      return {};
    }
  }
  if (finish == Finish::Required && !description.contains("finish")) {
    reason = "has no \"finish\" section, so its level could never be won";
    return {};
  }
  for (const Kind& kind : kKinds) {
    if (!kind.build) continue;
    const auto found = description.find(kind.key);
    const json section = found == description.end() ? json::object() : *found;
    if (std::string bad = kind.build(section, parts); !bad.empty()) {
      reason = fmt::format("'{}' {}", kind.key, bad);
      return {};
    }
  }
  return parts.level;
}

namespace {

std::optional<json> ParseDescription(std::string_view text, std::string& reason) {
  if (text.size() > LevelTemplateFile::kMaxBytes) {
    reason = fmt::format("is over {} bytes", LevelTemplateFile::kMaxBytes);
    return std::nullopt;
  }
  bool tooDeep = false;
  const json::parser_callback_t limitDepth = [&tooDeep](int depth, json::parse_event_t, json&) {
    if (depth > LevelTemplateFile::kMaxDepth) tooDeep = true;
    return !tooDeep;
  };
  json parsed = json::parse(text.begin(), text.end(), limitDepth, false);
  if (tooDeep) {
    reason = fmt::format("nests deeper than {} levels", LevelTemplateFile::kMaxDepth);
    return std::nullopt;
  }
  if (parsed.is_discarded()) {
    reason = "is not valid JSON";
    return std::nullopt;
  }
  return parsed;
}

}  // namespace

engine::Template LevelTemplateFile::Parse(std::string_view text, const std::string& name,
                                          std::string& reason, Finish finish) {
  const std::optional<json> parsed = ParseDescription(text, reason);
  if (!parsed) return {};
  return Build(*parsed, name, reason, finish);
}

std::optional<json> LevelTemplateFile::ReadDescription(const engine::Resources& resources,
                                                       std::string_view name, std::string& reason) {
  if (!resources.Exists(name)) {
    reason = "does not exist";
    return std::nullopt;
  }
  const std::optional<std::string> text = resources.ReadText(name);
  if (!text) {
    reason = "cannot be read";
    return std::nullopt;
  }
  return ParseDescription(*text, reason);
}

std::string LevelTemplateFile::DefaultName(std::string_view name) {
  const std::size_t slash = name.rfind('/');
  return std::string(slash == std::string_view::npos ? name : name.substr(slash + 1));
}

engine::Template LevelTemplateFile::Read(const engine::Resources& resources, std::string_view name,
                                         std::string& reason, Finish finish) {
  const std::optional<json> description = ReadDescription(resources, name, reason);
  if (!description) return {};
  return Build(*description, DefaultName(name), reason, finish);
}

}  // namespace content
