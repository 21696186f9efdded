#pragma once
// The level templates in play: the list file (assets/levels/Levels.json) names the templates in
// play order and the special levels, each a template file of the same folder:
//
//   {
//     "levels": ["Level01", "Level02", "Level03"],
//     "cupsOnPoleLevels": ["Level02", "Level01"],
//     "bossLevels": ["Level01", "Level02", "Level03"],
//     "specialLevels": [{ "level": "Level04", "from": 4, "repeat": 4 }]
//   }
//
// "levels" is the control list; the cohorts with cups on the poles or with boss levels play
// their own lists (either may be left out: it then plays "levels"). The special levels are
// shared by all three.
//
// The game never stops on content. A template that cannot be used (a template without a finish
// cannot: its level could never be won) is logged (one line with its file and the reason) and
// its place plays the previous good template, or the first good one when none comes before it;
// with no good template at all, a built-in level. A special level
// that cannot be used is logged and left out. A list that cannot be used plays the built-in
// level alone.

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "generation/SpecialPiece.h"
#include "platform/scene/Template.h"

namespace engine {
class Resources;
}

namespace content {

class LevelTemplateLibrary {
 public:
  static constexpr std::string_view kFolder = "levels";
  static constexpr std::string_view kListName = "Levels";
  // Longest list read.
  static constexpr std::size_t kMaxEntries = 1000;

  // Reads the list `listName` of `kFolder` and every template it names.
  static LevelTemplateLibrary Load(const engine::Resources& resources,
                                   std::string_view listName = kListName);
  // The same from the list's text; the templates it names still come from `resources`.
  static LevelTemplateLibrary FromText(const engine::Resources& resources, std::string_view text,
                                       std::string_view listName = kListName);
  // Three lanes with every prefab's defaults and the finish, made in code.
  static engine::Template BuiltInLevel();

  // Never empty.
  const std::vector<engine::Template>& Levels() const { return levels; }
  const std::vector<engine::Template>& CupsOnPoleLevels() const { return cupsOnPoleLevels; }
  const std::vector<engine::Template>& BossLevels() const { return bossLevels; }
  const std::vector<SpecialPiece>& SpecialLevels() const { return specialLevels; }

 private:
  // The library a list names; the built-in level alone, logged with `reason`, without a list.
  static LevelTemplateLibrary FromList(const engine::Resources& resources,
                                       const nlohmann::json* list, std::string_view listName,
                                       std::string reason);

  std::vector<engine::Template> levels;
  std::vector<engine::Template> cupsOnPoleLevels;
  std::vector<engine::Template> bossLevels;
  std::vector<SpecialPiece> specialLevels;
};

}  // namespace content
