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

  // SPRINGSHOT_ASSETS environment variable when set, else the compiled-in SPRINGSHOT_ASSETS_DIR.
  static std::filesystem::path DefaultRoot();

  const std::filesystem::path& Root() const;
  // A name is '/'-separated, relative to the root, and may leave out ".json" or ".txt".
  bool Exists(std::string_view name) const;
  // The file a name reads, or where it would be when there is none (the name with ".json"):
  // for log lines that name the file.
  std::filesystem::path FileOf(std::string_view name) const;
  std::optional<std::string> ReadText(std::string_view name) const;
  std::optional<nlohmann::json> ReadJson(std::string_view name) const;
  std::vector<std::string> List(
      std::string_view folder) const;  // names (without extension), sorted

 private:
  std::optional<std::filesystem::path> Find(std::string_view name) const;

  std::filesystem::path root_;
};

}  // namespace engine
