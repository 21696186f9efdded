/*
 * A list is checked in full before it is converted, and one bad entry rejects the whole list in
 * favour of the built-in names. Every way out gives at least one name, which PlayerNameUISetter
 * needs to draw an index.
 */
#include "race/PlayerNamePool.h"

#include <optional>

#include "platform/log/Log.h"
#include "platform/resources/Resources.h"

namespace {

// Why the list cannot be used, or none when it can.
std::optional<std::string> Problem(const nlohmann::json& list) {
  if (!list.is_array()) return "not a list";
  if (list.empty()) return "an empty list";
  if (list.size() > PlayerNamePool::kMaxNames) return "too many names";
  for (const auto& entry : list) {
    // This test must come before get_ref, which throws on an entry of another type.
    if (!entry.is_string()) return "an entry that is not a text";
    const auto& text = entry.get_ref<const std::string&>();
    // The size counts bytes, not letters: 32 plain letters just fit, while a letter that UTF-8
    // stores in two bytes fits only 16 times.
    if (text.empty() || text.size() > PlayerNamePool::kMaxNameBytes) {
      return "a name that is empty or too long";
    }
  }
  return std::nullopt;
}

}  // namespace

std::vector<std::string> PlayerNamePool::Load(const engine::Resources& resources,
                                              std::string_view name) {
  const std::optional<nlohmann::json> list = resources.ReadJson(name);
  if (!list) {
    engine::LogWarning("name pool '{}' cannot be read; using the built-in names", name);
    return BuiltIn();
  }
  return FromJson(*list, name);
}

std::vector<std::string> PlayerNamePool::FromJson(const nlohmann::json& list,
                                                  std::string_view name) {
  if (const auto problem = Problem(list)) {
    engine::LogWarning("name pool '{}' has {}; using the built-in names", name, *problem);
    return BuiltIn();
  }
  // Problem has found only strings, so the conversion meets no entry of a wrong type.
  return list.get<std::vector<std::string>>();
}

std::vector<std::string> PlayerNamePool::BuiltIn() {
  return {"Alex",  "Ben",  "Clara", "Dan",  "Eva",  "Finn",
          "Grace", "Hugo", "Iris",  "Jack", "Lena", "Max"};
}
