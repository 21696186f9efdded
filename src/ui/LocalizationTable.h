#pragma once
// One language's screen texts: a flat map from key to text, read from one JSON object. Keys are
// plain member names ("Generic.Level" is one key, not a path).

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

class LocalizationTable {
 public:
  // Widest field (width or precision) a text may ask for: a field is padded out to its width,
  // so a huge one would take that much memory each time it is shown.
  static constexpr std::size_t kMaxFieldWidth = 256;

  // None, with the reason in whyNot, unless the JSON is an object. Members that are not texts are
  // left out (a null one is a text not written yet) and listed in Rejected(), and so are texts
  // with a field wider than kMaxFieldWidth.
  static std::optional<LocalizationTable> FromJson(const nlohmann::json& json, std::string& whyNot);

  // nullptr when the key has no text.
  const std::string* Find(std::string_view key) const;
  bool Contains(std::string_view key) const { return Find(key) != nullptr; }
  std::vector<std::string> Keys() const;
  std::size_t Size() const { return texts_.size(); }
  void Remove(std::string_view key);
  // One line per member left out, naming the key and what it held.
  const std::vector<std::string>& Rejected() const { return rejected_; }

  // The format fields of a text ("{0}", "{1:>3}") as written, sorted; "{{" and "}}" are literal
  // braces. A brace left open counts as the field "{" so that it never matches a sound text.
  static std::vector<std::string> Placeholders(std::string_view text);

 private:
  std::map<std::string, std::string, std::less<>> texts_;
  std::vector<std::string> rejected_;
};
