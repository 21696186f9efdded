/*
 * Turns a level list, a JSON object naming template files, into play orders: the main levels, two
 * alternative lists and the special levels. Load reads the text, FromText parses it, and both end
 * in FromList, which takes a null list as "unusable" and then plays the built-in level. Within one
 * FromList call the lists share a map of descriptions, so a file named twice is read once but
 * built for each entry. A bad place in a play order is filled by another level, while a bad
 * special level is dropped.
 */
#include "content/LevelTemplateLibrary.h"

#include <map>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "content/LevelTemplateFile.h"
#include "platform/log/Log.h"
#include "platform/resources/Resources.h"
#include "platform/scene/SceneObject.h"

namespace content {
namespace {

using nlohmann::json;

// Both keys are optional: a list without one of them plays "levels" in its place.
constexpr std::string_view kCupsOnPoleKey = "cupsOnPoleLevels";
constexpr std::string_view kBossKey = "bossLevels";

std::string ResourceName(std::string_view file) {
  return std::string(LevelTemplateLibrary::kFolder) + "/" + std::string(file);
}

// The path for log messages, with the extension that resource names go without. It is also
// compared with the list's own path to tell whose problem a message reports.
std::string FileOf(const engine::Resources& resources, std::string_view file) {
  return (resources.Root() / (ResourceName(file) + ".json")).string();
}

// A template of its own identity that builds what `level` builds: a place that falls back to
// another template still counts as a level of its own in the play order.
engine::Template PlayedAs(const engine::Template& level) {
  // The lambda holds its own copy of the template, since ReadLevels reassigns the variable it
  // passes in here.
  return engine::Template(level.Name(), [level](engine::SceneObject& root) { level.Build(root); });
}

std::optional<json> ParseList(std::string_view text, std::string& reason) {
  // Checked before parsing, so an oversized text costs no parse. The limit is the one template
  // files have: 1048576 bytes still pass.
  if (text.size() > LevelTemplateFile::kMaxBytes) {
    reason = "is too large";
    return std::nullopt;
  }
  // With exceptions turned off, bad JSON comes back as a discarded value instead of being thrown.
  json list = json::parse(text, nullptr, false);
  if (list.is_discarded()) {
    reason = "is not valid JSON";
    return std::nullopt;
  }
  // The contains test must come before the [] access, which would insert a null "levels" into this
  // non-const object.
  if (!list.is_object() || !list.contains("levels") || !list["levels"].is_array()) {
    reason = "has no \"levels\" list";
    return std::nullopt;
  }
  // Refusing an empty list here means the main play order has at least one level.
  if (list["levels"].empty()) {
    reason = "lists no level";
    return std::nullopt;
  }
  // size() also works on values that are not lists (1 for a number or text, 0 for null), so a
  // wrong type passes here and is dealt with in FromList.
  const auto tooLong = [&list](std::string_view key) {
    const auto found = list.find(key);
    return found != list.end() && found->size() > LevelTemplateLibrary::kMaxEntries;
  };
  // One overlong list, even an optional one, makes the whole level list unusable. Exactly
  // kMaxEntries entries are still accepted.
  if (tooLong("levels") || tooLong(kCupsOnPoleKey) || tooLong(kBossKey) ||
      (list.contains("specialLevels") &&
       list["specialLevels"].size() > LevelTemplateLibrary::kMaxEntries)) {
    reason = "lists too many levels";
    return std::nullopt;
  }
  return list;
}

// Each file's description as read once (or why it could not be), by resource name.
using Descriptions =
    std::map<std::string, std::pair<std::optional<json>, std::string>, std::less<>>;

// `file` is set to the file read, or to the list's own when the entry names none.
engine::Template ReadTemplate(const engine::Resources& resources, Descriptions& read,
                              const json& entry, const std::string& where, std::string& reason,
                              std::string& file) {
  // Returning before `file` is set leaves the caller's value, the list's path, so the warning
  // blames the list and not a template.
  if (!entry.is_string() || entry.get<std::string>().empty()) {
    reason = where + " is not the name of a template";
    return {};
  }
  const std::string name = entry.get<std::string>();
  file = FileOf(resources, name);
  const std::string resource = ResourceName(name);
  // Failures are kept as well: a missing file named three times is looked up once, and each entry
  // gets the same reason.
  auto found = read.find(resource);
  if (found == read.end()) {
    std::string problem;
    std::optional<json> description =
        LevelTemplateFile::ReadDescription(resources, resource, problem);
    found =
        read.emplace(resource, std::make_pair(std::move(description), std::move(problem))).first;
  }
  const auto& [description, problem] = found->second;
  if (!description) {
    reason = problem;
    return {};
  }
  // Built anew even when the description was already read, so two entries naming one file get
  // separate templates. A template with no finish section is refused here.
  return LevelTemplateFile::Build(*description, LevelTemplateFile::DefaultName(resource), reason,
                                  LevelTemplateFile::Finish::Required);
}

// The templates `entries` names in play order; a place whose template cannot be used plays the
// previous good one (the first good one when none comes before it, the built-in level when none
// is good).
std::vector<engine::Template> ReadLevels(const engine::Resources& resources,
                                         Descriptions& descriptions, const json& entries,
                                         const std::string& what, const std::string& listFile) {
  const auto kindOf = [&listFile](const std::string& file) {
    return file == listFile ? "level list" : "level template";
  };
  // Three arrays share the index of the entry. All entries are read before any gap is filled,
  // because a bad place at the start needs a good level from further on.
  std::vector<engine::Template> read(entries.size());
  std::vector<std::string> problems(entries.size());
  std::vector<std::string> files(entries.size());
  for (std::size_t i = 0; i < entries.size(); ++i) {
    files[i] = listFile;
    read[i] = ReadTemplate(resources, descriptions, entries[i], what + " " + std::to_string(i + 1),
                           problems[i], files[i]);
  }

  std::optional<std::size_t> firstGood;
  for (std::size_t i = 0; i < read.size() && !firstGood; ++i) {
    if (read[i]) firstGood = i;
  }
  std::vector<engine::Template> levels;
  engine::Template previousGood =
      firstGood ? read[*firstGood] : LevelTemplateLibrary::BuiltInLevel();
  for (std::size_t i = 0; i < read.size(); ++i) {
    if (read[i]) {
      previousGood = read[i];
      levels.push_back(read[i]);
      continue;
    }
    engine::LogWarning("{} {}: {}; {} {} of the list plays {} instead", kindOf(files[i]), files[i],
                       problems[i], what, i + 1, previousGood.Name());
    // Filling the place instead of skipping it keeps one level per entry, so later levels keep
    // their position.
    levels.push_back(PlayedAs(previousGood));
  }
  return levels;
}

// A missing key gives the fallback, while a bad value gives none, so the caller can tell them
// apart. 2.0 is refused as not an integer, and the range is checked in 64 bits before narrowing to
// int.
std::optional<int> WholeNumber(const json& entry, std::string_view key, int fallback, int min) {
  if (!entry.contains(key)) return fallback;
  const json& value = entry[std::string(key)];
  if (!value.is_number_integer()) return std::nullopt;
  const auto number = value.get<std::int64_t>();
  if (number < min || number > 1000000) return std::nullopt;
  return static_cast<int>(number);
}

}  // namespace

// Goes through the same builder as the files. The empty finish section satisfies Finish::Required,
// and with no "parts" the level number decides how many parts are laid.
engine::Template LevelTemplateLibrary::BuiltInLevel() {
  std::string unused;
  return LevelTemplateFile::Build({{"levelPart", {{"lanes", 3}}}, {"finish", json::object()}},
                                  "Built-in Level", unused, LevelTemplateFile::Finish::Required);
}

LevelTemplateLibrary LevelTemplateLibrary::Load(const engine::Resources& resources,
                                                std::string_view listName) {
  if (!resources.Exists(ResourceName(listName))) {
    return FromList(resources, nullptr, listName, "does not exist");
  }
  const std::optional<std::string> text = resources.ReadText(ResourceName(listName));
  if (!text) return FromList(resources, nullptr, listName, "cannot be read");
  return FromText(resources, *text, listName);
}

LevelTemplateLibrary LevelTemplateLibrary::FromText(const engine::Resources& resources,
                                                    std::string_view text,
                                                    std::string_view listName) {
  std::string reason;
  const std::optional<json> list = ParseList(text, reason);
  return FromList(resources, list ? &*list : nullptr, listName, reason);
}

// `list` may be null, and `reason` then says why. It is taken by value because the special levels
// reuse it for their own problems.
LevelTemplateLibrary LevelTemplateLibrary::FromList(const engine::Resources& resources,
                                                    const json* list, std::string_view listName,
                                                    std::string reason) {
  LevelTemplateLibrary library;
  if (!list) {
    engine::LogWarning("level list {}: {}; playing the built-in level", FileOf(resources, listName),
                       reason);
    // The three play orders all get the one built-in level, and the special levels stay empty.
    library.levels.push_back(BuiltInLevel());
    library.cupsOnPoleLevels = library.levels;
    library.bossLevels = library.levels;
    return library;
  }

  // A problem of the list itself is the list's; one of a template file is that file's.
  const std::string listFile = FileOf(resources, listName);
  const auto what = [&listFile](const std::string& file) {
    return file == listFile ? "level list" : "level template";
  };
  // Shared by all the lists below and gone when this call returns, so another load reads the files
  // again.
  Descriptions descriptions;
  library.levels = ReadLevels(resources, descriptions, (*list)["levels"], "level", listFile);
  // Set before readOther runs, which leaves its target alone when the key is missing or is not a
  // filled list.
  library.cupsOnPoleLevels = library.levels;
  library.bossLevels = library.levels;
  const auto readOther = [&](std::string_view key, std::vector<engine::Template>& into) {
    if (!list->contains(key)) return;
    const json& entries = (*list)[std::string(key)];
    if (!entries.is_array() || entries.empty()) {
      engine::LogWarning("level list {}: \"{}\" is not a list of levels; it plays \"levels\"",
                         listFile, key);
      return;
    }
    // A filled list with no usable template plays the built-in level in each place, not "levels".
    into = ReadLevels(resources, descriptions, entries, std::string(key) + " level", listFile);
  };
  readOther(kCupsOnPoleKey, library.cupsOnPoleLevels);
  // Boss levels themselves are not built yet: until they are, the boss list names ordinary
  // levels (and without one of its own it plays the control list).
  readOther(kBossKey, library.bossLevels);

  if (list->contains("specialLevels")) {
    const json& specials = (*list)["specialLevels"];
    for (std::size_t i = 0; specials.is_array() && i < specials.size(); ++i) {
      const json& entry = specials[i];
      // An entry that is not an object gives none for both numbers, so it fails with the same
      // message as a bad number. Left out, they read as "from" 1 and "repeat" 0.
      const std::optional<int> from =
          entry.is_object() ? WholeNumber(entry, "from", 1, 1) : std::nullopt;
      const std::optional<int> repeat =
          entry.is_object() ? WholeNumber(entry, "repeat", 0, 0) : std::nullopt;
      const std::string where = "special level " + std::to_string(i + 1);
      std::string file = listFile;
      engine::Template level;
      if (!from || !repeat) {
        reason = where + " needs a \"from\" of 1 or more and a \"repeat\" of 0 or more";
      } else {
        // Reached only for objects, as value() throws on other types. A missing "level" becomes
        // null, which ReadTemplate refuses as no name.
        level = ReadTemplate(resources, descriptions, entry.value("level", json()), where, reason,
                             file);
      }
      // Bad numbers leave `level` empty too, so both kinds of failure end in this warning.
      if (!level) {
        engine::LogWarning("{} {}: {}; that special level is left out", what(file), file, reason);
        continue;
      }
      library.specialLevels.push_back({level, *from, *repeat});
    }
    if (!specials.is_array())
      engine::LogWarning("level list {}: \"specialLevels\" is not a list; none are played",
                         listFile);
  }
  return library;
}

}  // namespace content
