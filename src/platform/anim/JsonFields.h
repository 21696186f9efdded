#pragma once
// Reading the animation files' fields: a missing field or one of another type gives the fallback.

#include <string>

#include <nlohmann/json.hpp>

namespace engine {

inline std::string StringOr(const nlohmann::json& object, const char* key,
                            std::string fallback = {}) {
  const auto it = object.find(key);
  return it != object.end() && it->is_string() ? it->get<std::string>() : fallback;
}

}  // namespace engine
