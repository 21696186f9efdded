#pragma once
// Authored game data (levels, tuning, texts) read by name from the assets folder.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class Resources {
 public:
  explicit Resources(std::filesystem::path root);

  // Where the game's assets are: ChooseRoot over the SPRINGSHOT_ASSETS environment variable, the
  // installed folder beside this executable and the build tree's assets folder.
  static std::filesystem::path DefaultRoot();
  // `environment` when it is not empty; else `installed` (relative to the executable's folder)
  // when it is a folder; else `buildTree` when it is one. Silent unless nothing usable is found:
  // then an error line names the places tried, and `buildTree` is returned so that every read
  // falls back to the built-in defaults.
  static std::filesystem::path ChooseRoot(std::string_view environment,
                                          const std::filesystem::path& executable,
                                          const std::filesystem::path& installed,
                                          const std::filesystem::path& buildTree);

  const std::filesystem::path& Root() const;
  // A name is '/'-separated, relative to the root, and may leave out ".json" or ".txt".
  bool Exists(std::string_view name) const;
  // The file a name reads, or where it would be when there is none (the name with ".json"):
  // for log lines that name the file.
  std::filesystem::path FileOf(std::string_view name) const;
  std::optional<std::string> ReadText(std::string_view name) const;
  std::optional<nlohmann::json> ReadJson(std::string_view name) const;
  // What ReadJson makes of a file's text; `file` names it in the log lines.
  static std::optional<nlohmann::json> ParseJson(std::string_view text, std::string_view file);
  std::vector<std::string> List(
      std::string_view folder) const;  // names (without extension), sorted

 private:
  std::optional<std::filesystem::path> Find(std::string_view name) const;

  std::filesystem::path root_;
};

}  // namespace engine
