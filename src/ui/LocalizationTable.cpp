/*
 * Turns a JSON object into a map of texts and lists the members it turns away. FromJson checks a
 * text's width with WidestField, which relies on Placeholders to cut out the format fields;
 * LocalizationManager compares the same field lists to tell whether a translation fits its English
 * text.
 */
#include "ui/LocalizationTable.h"

#include <algorithm>

#include <fmt/format.h>

namespace {

// The largest width or precision any format field of the text asks for (saturating).
std::size_t WidestField(std::string_view text) {
  std::size_t widest = 0;
  for (const std::string& field : LocalizationTable::Placeholders(text)) {
    // What follows the colon can hold a width or precision; the number before it is the argument's
    // index. In "{0:>12.3}" the digit runs are 12 and 3, so the widest is 12.
    const std::size_t options = field.find(':');
    std::size_t number = 0;
    for (std::size_t i = options == std::string::npos ? field.size() : options; i < field.size();
         ++i) {
      const char c = field[i];
      if (c >= '0' && c <= '9') {
        // The cap keeps a long run of digits from growing until it wraps round to a small number.
        number = std::min<std::size_t>(number * 10 + static_cast<std::size_t>(c - '0'), 1u << 30);
        widest = std::max(widest, number);
      } else {
        number = 0;
      }
    }
  }
  return widest;
}

}  // namespace

std::optional<LocalizationTable> LocalizationTable::FromJson(const nlohmann::json& json,
                                                             std::string& whyNot) {
  if (!json.is_object()) {
    whyNot = fmt::format("it holds {} {}, not an object of texts",
                         json.is_array() || json.is_object() ? "an" : "a", json.type_name());
    return std::nullopt;
  }
  LocalizationTable table;
  for (const auto& item : json.items()) {
    const std::string& key = item.key();
    const nlohmann::json& value = item.value();
    if (value.is_string() && WidestField(value.get_ref<const std::string&>()) > kMaxFieldWidth) {
      table.rejected_.push_back(
          fmt::format("'{}' asks for a field over {} characters wide", key, kMaxFieldWidth));
    } else if (value.is_string()) {
      table.texts_.emplace(key, value.get<std::string>());
    } else if (!value.is_null()) {
      // A null member reaches no branch and is dropped without a line in Rejected().
      table.rejected_.push_back(fmt::format("'{}' holds {} {}, not a text", key,
                                            value.is_array() || value.is_object() ? "an" : "a",
                                            value.type_name()));
    }
  }
  return table;
}

const std::string* LocalizationTable::Find(std::string_view key) const {
  const auto found = texts_.find(key);
  return found != texts_.end() ? &found->second : nullptr;
}

std::vector<std::string> LocalizationTable::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(texts_.size());
  for (const auto& entry : texts_)
    keys.push_back(entry.first);
  return keys;
}

void LocalizationTable::Remove(std::string_view key) {
  if (const auto found = texts_.find(key); found != texts_.end()) texts_.erase(found);
}

std::vector<std::string> LocalizationTable::Placeholders(std::string_view text) {
  std::vector<std::string> fields;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '}') {
      if (i + 1 < text.size() && text[i + 1] == '}') ++i;
      continue;
    }
    if (text[i] != '{') continue;
    if (i + 1 < text.size() && text[i + 1] == '{') {
      ++i;
      continue;
    }
    const std::size_t close = text.find('}', i);
    if (close == std::string_view::npos) {
      // No closing brace is left in the rest of the text, so no further field can follow.
      fields.emplace_back("{");
      break;
    }
    fields.emplace_back(text.substr(i, close - i + 1));
    i = close;
  }
  // Sorting lets a translation reorder its fields: "{1} of {0}" matches "{0}: {1}". Repeats stay,
  // so "{0} {0}" does not match "{0}".
  std::sort(fields.begin(), fields.end());
  return fields;
}
