#pragma once
// A prefab's values read from its JSON description. Every field is optional and has a sound
// default; a field of the wrong type or out of range is logged (naming the prefab and the
// field) and reads as its default. Numbers are range-checked before they are narrowed.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "platform/render/Color.h"

namespace content {

class PrefabData {
 public:
  static constexpr std::size_t kMaxTextBytes = 1u << 20;
  static constexpr int kMaxDepth = 32;
  // Longest list a prefab reads (lane counts, weights and the like are far below it).
  static constexpr std::size_t kMaxListLength = 256;

  // A description from text, bounded in size and nesting; anything else reads as an empty one,
  // with a log line naming `what`.
  static nlohmann::json Parse(std::string_view text, std::string_view what);

  // A description that is not an object is logged and read as an empty one.
  PrefabData(std::string prefab, const nlohmann::json& data);

  const std::string& Prefab() const { return prefab; }
  bool Has(std::string_view key) const { return Field(key) != nullptr; }

  float Float(std::string_view key, float fallback, float min, float max) const;
  int Int(std::string_view key, int fallback, int min, int max) const;
  bool Bool(std::string_view key, bool fallback) const;
  std::string String(std::string_view key, std::string_view fallback) const;
  // Each component within [-bound, bound].
  glm::vec3 Vec3(std::string_view key, const glm::vec3& fallback, float bound) const;
  // Three or four channels in [0, 1].
  engine::Color Color(std::string_view key, const engine::Color& fallback) const;
  // A list of numbers in [min, max], at most kMaxListLength long; a bad entry reads as
  // `fallback`, a bad list as none.
  std::vector<float> Floats(std::string_view key, float fallback, float min, float max) const;
  // A nested description; empty when absent or not an object.
  nlohmann::json Section(std::string_view key) const;

 private:
  const nlohmann::json* Field(std::string_view key) const;
  void Bad(std::string_view key, std::string_view problem, std::string_view fallback) const;

  std::string prefab;
  nlohmann::json data;
};

}  // namespace content
