#pragma once
// One level template as data: a JSON object whose keys name prefab kinds and whose values are
// those prefabs' fields, built into a level with the prefab builders.
//
//   {
//     "name": "Level01",                      the level object's name (default: the file's)
//     "level":      { "parts": 4, ... },      LevelPrefab
//     "levelPart":  { "lanes": 3, ... },      LevelPartPrefab (hoop weights come from "hoops");
//                   "twoLanes": { "laneSpacing": 3.5 }   also a two-lane layout, shown instead
//                                             in the two-lane cohort (absent: none)
//     "lanePart":   { "hoopOrigin": [...] },  LanePartPrefab
//     "hoops":      [ { "weight": 2, ...HoopPrefab fields }, ... ]   the hoop candidates
//                                             (a single object: one candidate)
//     "trampoline": { ... },                  TrampolinePrefab
//     "player":     { ... },                  PlayerPrefab, the user's
//     "bot":        { ... },                  PlayerPrefab, every bot (red by default)
//     "ball":       { ... },                  BallPrefab, every player's (the user's with its
//                                             effects and skin)
//     "bossHoop":   { ...BossHoopPrefab fields }   a boss duel: its hoop in the finish part, and
//                                             the bot as the boss (absent: none)
//     "finish":     { ...FinishPartPrefab fields, "hoop": {...} }   the last level part
//                                             (absent: a level with no finish, refused
//                                             where a finish is required)
//   }
//
// Every kind is optional and every field has its prefab's default. A key that names no kind, a
// section of the wrong shape, or text that is not a JSON object makes the whole template
// unusable: Build and Read then return none with the reason. Bad fields inside a section are
// the prefabs' business (logged there, read as their defaults).

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/scene/Template.h"

namespace engine {
class Resources;
}

namespace content {

class LevelTemplateFile {
 public:
  LevelTemplateFile() = delete;

  // Largest template file read, and deepest nesting accepted.
  static constexpr std::size_t kMaxBytes = 1u << 20;
  static constexpr int kMaxDepth = 16;

  // Whether a key of a template names a prefab kind the reader knows (built or not).
  static bool IsKnownKind(std::string_view key);

  // Whether a description without a finish section can be used: the game's levels need one,
  // or they could never be won.
  enum class Finish { Optional, Required };

  // The level described, named `name` unless the description names it; none, with `reason`
  // set, when the description cannot be used.
  static engine::Template Build(const nlohmann::json& description, const std::string& name,
                                std::string& reason, Finish finish = Finish::Optional);
  // The same from text.
  static engine::Template Parse(std::string_view text, const std::string& name, std::string& reason,
                                Finish finish = Finish::Optional);
  // The same from the resource `name` (e.g. "levels/Level01"); a missing file is a reason too.
  static engine::Template Read(const engine::Resources& resources, std::string_view name,
                               std::string& reason, Finish finish = Finish::Optional);

  // The steps of Read before the build: the resource's description, or none with `reason` set;
  // and the name its level takes by default (the file's). A list that names a file twice reads
  // it once and builds a template of its own from it each time.
  static std::optional<nlohmann::json> ReadDescription(const engine::Resources& resources,
                                                       std::string_view name, std::string& reason);
  static std::string DefaultName(std::string_view name);
};

}  // namespace content
