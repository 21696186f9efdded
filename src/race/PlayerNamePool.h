#pragma once
// The given names that name labels draw from: a JSON list of strings in the assets
// (names/BotNames.json). A missing or malformed file falls back to a small built-in list, with a
// log line.

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {
class Resources;
}

class PlayerNamePool {
 public:
  PlayerNamePool() = delete;

  static constexpr std::string_view kResource = "names/BotNames";
  static constexpr std::size_t kMaxNames = 1024;
  static constexpr std::size_t kMaxNameBytes = 32;

  static std::vector<std::string> Load(const engine::Resources& resources,
                                       std::string_view name = kResource);
  // The same from the file's parsed text; `name` is what log lines name.
  static std::vector<std::string> FromJson(const nlohmann::json& list,
                                           std::string_view name = kResource);
  static std::vector<std::string> BuiltIn();
};
