/*
 * Turns JSON text into a bounded document and reads typed values out of it, so that bad content
 * costs a warning and never an exception from the parser. Parse limits size and depth, the
 * constructor keeps an object or falls back to an empty one, and the getters all look a key up
 * through one helper. An absent key gives the fallback silently, while a present but wrong one is
 * logged first. The fallbacks themselves are returned as given, without a range check.
 */
#include "content/PrefabData.h"

#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "platform/log/Log.h"

namespace content {

using nlohmann::json;

namespace {

// Compared as the float it becomes, so that a bound written in the template as the code writes
// it (0.1, 0.9) is inside; a double beyond any float is outside before it is narrowed.
bool FloatWithin(double value, float min, float max) {
  // The size test must come before the cast, because converting a double beyond the float range is
  // undefined. NaN and infinity stop here too.
  if (!std::isfinite(value) || std::abs(value) > std::numeric_limits<float>::max()) return false;
  // As doubles, 0.1 lies just below 0.1f and 0.9 just above 0.9f, so without narrowing both would
  // fail a range of 0.1f..0.9f.
  const auto narrowed = static_cast<float>(value);
  return narrowed >= min && narrowed <= max;
}

}  // namespace

json PrefabData::Parse(std::string_view text, std::string_view what) {
  // Checked before parsing, so an oversized text costs no parsing work.
  if (text.size() > kMaxTextBytes) {
    engine::LogWarning("{}: description of {} bytes is over the limit of {}; using defaults", what,
                       text.size(), kMaxTextBytes);
    return json::object();
  }
  // Kept apart from the parse result, so that too deep a text gets its own message and is not
  // reported as invalid JSON.
  bool tooDeep = false;
  const json::parser_callback_t limitDepth = [&tooDeep](int depth, json::parse_event_t, json&) {
    // Once set, the flag stays set, so each later callback also refuses its value and nothing more
    // is kept.
    if (depth > kMaxDepth) tooDeep = true;
    return !tooDeep;
  };
  // The last argument turns exceptions off: a syntax error gives a discarded value, tested below.
  json parsed = json::parse(text.begin(), text.end(), limitDepth, false);
  if (tooDeep) {
    engine::LogWarning("{}: description nests deeper than {} levels; using defaults", what,
                       kMaxDepth);
    return json::object();
  }
  if (parsed.is_discarded()) {
    engine::LogWarning("{}: description is not valid JSON; using defaults", what);
    return json::object();
  }
  // Any valid JSON gets through, even a list or a bare number; the constructor is what insists on
  // an object.
  return parsed;
}

PrefabData::PrefabData(std::string prefabName, const json& description)
    : prefab(std::move(prefabName)) {
  if (description.is_object()) {
    data = description;
  } else {
    // A null description counts as no description and is not worth a warning.
    if (!description.is_null())
      engine::LogWarning("prefab '{}': description is not an object; using defaults", prefab);
    data = json::object();
  }
}

// The pointer leads into this object's own data, so it must not outlive it. A key whose value is
// null is still found, and so is reported as a wrong type, not taken as absent.
const json* PrefabData::Field(std::string_view key) const {
  const auto it = data.find(key);
  return it == data.end() ? nullptr : &*it;
}

void PrefabData::Bad(std::string_view key, std::string_view problem,
                     std::string_view fallback) const {
  engine::LogWarning("prefab '{}': {} {}; using {}", prefab, key, problem, fallback);
}

float PrefabData::Float(std::string_view key, float fallback, float min, float max) const {
  const json* field = Field(key);
  if (!field) return fallback;
  if (!field->is_number()) {
    Bad(key, "is not a number", fmt::format("{}", fallback));
    return fallback;
  }
  const double value = field->get<double>();
  if (!FloatWithin(value, min, max)) {
    Bad(key, fmt::format("{} is outside {}..{}", value, min, max), fmt::format("{}", fallback));
    return fallback;
  }
  return static_cast<float>(value);
}

int PrefabData::Int(std::string_view key, int fallback, int min, int max) const {
  const json* field = Field(key);
  if (!field) return fallback;
  // Integers of either sign pass, but 3.0 is stored as a floating-point number and is refused.
  if (!field->is_number_integer()) {
    Bad(key, "is not a whole number", fmt::format("{}", fallback));
    return fallback;
  }
  // Unsigned values are tested before the signed read: 18446744073709551615 read as a signed
  // 64-bit number would come out as -1 and could pass the range check.
  const bool tooBig =
      field->is_number_unsigned() &&
      field->get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<int>::max());
  const std::int64_t value =
      tooBig ? std::numeric_limits<std::int64_t>::max() : field->get<std::int64_t>();
  if (tooBig || value < min || value > max) {
    Bad(key, fmt::format("{} is outside {}..{}", field->dump(), min, max),
        fmt::format("{}", fallback));
    return fallback;
  }
  return static_cast<int>(value);
}

bool PrefabData::Bool(std::string_view key, bool fallback) const {
  const json* field = Field(key);
  if (!field) return fallback;
  if (!field->is_boolean()) {
    Bad(key, "is not true or false", fallback ? "true" : "false");
    return fallback;
  }
  return field->get<bool>();
}

std::string PrefabData::String(std::string_view key, std::string_view fallback) const {
  const json* field = Field(key);
  if (!field) return std::string(fallback);
  if (!field->is_string()) {
    Bad(key, "is not a text", fmt::format("'{}'", fallback));
    return std::string(fallback);
  }
  return field->get<std::string>();
}

glm::vec3 PrefabData::Vec3(std::string_view key, const glm::vec3& fallback, float bound) const {
  const json* field = Field(key);
  if (!field) return fallback;
  const auto fallbackText = fmt::format("[{}, {}, {}]", fallback.x, fallback.y, fallback.z);
  if (!field->is_array() || field->size() != 3) {
    Bad(key, "is not a list of 3 numbers", fallbackText);
    return fallback;
  }
  glm::vec3 value(0.0f);
  for (std::size_t i = 0; i < 3; ++i) {
    const json& c = (*field)[i];
    // A component that is not a number becomes NaN, so the one test below catches both cases. One
    // bad component drops the whole vector.
    const double v = c.is_number() ? c.get<double>() : std::numeric_limits<double>::quiet_NaN();
    if (!std::isfinite(v) || std::abs(v) > bound) {
      Bad(key, fmt::format("has {} where a number within +-{} belongs", c.dump(), bound),
          fallbackText);
      return fallback;
    }
    value[static_cast<glm::length_t>(i)] = static_cast<float>(v);
  }
  return value;
}

engine::Color PrefabData::Color(std::string_view key, const engine::Color& fallback) const {
  const json* field = Field(key);
  if (!field) return fallback;
  const auto fallbackText =
      fmt::format("[{}, {}, {}, {}]", fallback.r, fallback.g, fallback.b, fallback.a);
  if (!field->is_array() || field->size() < 3 || field->size() > 4) {
    Bad(key, "is not a list of 3 or 4 channels", fallbackText);
    return fallback;
  }
  // Alpha starts at 1, so a list of three channels such as [1, 0, 0] gives an opaque red.
  float channels[4] = {0, 0, 0, 1};
  for (std::size_t i = 0; i < field->size(); ++i) {
    const json& c = (*field)[i];
    const double v = c.is_number() ? c.get<double>() : -1.0;
    // Written as a negated range so that NaN fails as well; the -1 given to a non-number fails it
    // too.
    if (!(v >= 0.0 && v <= 1.0)) {
      Bad(key, fmt::format("has {} where a channel in 0..1 belongs", c.dump()), fallbackText);
      return fallback;
    }
    channels[i] = static_cast<float>(v);
  }
  return {channels[0], channels[1], channels[2], channels[3]};
}

std::vector<float> PrefabData::Floats(std::string_view key, float fallback, float min,
                                      float max) const {
  const json* field = Field(key);
  if (!field) return {};
  if (!field->is_array() || field->size() > kMaxListLength) {
    Bad(key, fmt::format("is not a list of at most {} numbers", kMaxListLength), "none");
    return {};
  }
  std::vector<float> values;
  for (const json& entry : *field) {
    const double v =
        entry.is_number() ? entry.get<double>() : std::numeric_limits<double>::quiet_NaN();
    if (!FloatWithin(v, min, max)) {
      Bad(key, fmt::format("has {} outside {}..{}", entry.dump(), min, max),
          fmt::format("{} for it", fallback));
      // A bad entry keeps its place, so later entries do not shift: [1, "x", 3] with fallback 0.5
      // and range 0..5 reads as 1, 0.5, 3.
      values.push_back(fallback);
    } else {
      values.push_back(static_cast<float>(v));
    }
  }
  return values;
}

// Returns a copy, so the section can outlive this object.
json PrefabData::Section(std::string_view key) const {
  const json* field = Field(key);
  if (!field) return json::object();
  if (!field->is_object()) {
    Bad(key, "is not an object", "defaults");
    return json::object();
  }
  return *field;
}

}  // namespace content
