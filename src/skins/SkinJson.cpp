/*
 * Writes a skin as JSON text and reads it back with strict checks. Write and Read share one
 * layout, three lists whose entries pair a SkinTag with a value, so a changed key has to change on
 * both sides. The reading helpers throw at the first problem, and Read catches that, logs it and
 * returns nothing.
 */
#include "skins/SkinJson.h"

#include <cstdint>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/log/Log.h"

namespace Hypercasual::Core {

namespace {

using nlohmann::json;

// Stored skins are small; anything far larger is not one.
constexpr std::size_t kMaxSkinText = 1u << 20;

// The id could be worked out from the name again; it is stored so that ReadTag can check the two
// against each other.
json TagJson(const SkinTag& tag) {
  return {{"name", tag.Name()}, {"id", tag.Id()}, {"skinTagType", static_cast<int>(tag.Type())}};
}

json ColorJson(const engine::Color& c) {
  return {{"r", c.r}, {"g", c.g}, {"b", c.b}, {"a", c.a}};
}

json GradientJson(const engine::Gradient& g) {
  json colorKeys = json::array();
  for (const auto& key : g.ColorKeys())
    colorKeys.push_back({{"color", ColorJson(key.color)}, {"time", key.time}});
  json alphaKeys = json::array();
  for (const auto& key : g.AlphaKeys())
    alphaKeys.push_back({{"alpha", key.alpha}, {"time", key.time}});
  return {{"colorKeys", colorKeys},
          {"alphaKeys", alphaKeys},
          {"mode", g.Mode() == engine::GradientMode::Fixed ? "Fixed" : "Blend"}};
}

// Reading throws BadSkin with what is wrong; Read turns it into a log line.
struct BadSkin {
  std::string problem;
};

// Returns a reference into the parsed document, valid only while that document lives; Read holds
// it for the whole pass. A value that is no object fails in the same way as a missing key.
const json& Field(const json& object, const char* key) {
  if (!object.is_object() || !object.contains(key)) throw BadSkin{fmt::format("no \"{}\"", key)};
  return object.at(key);
}

float Number(const json& object, const char* key) {
  const json& value = Field(object, key);
  if (!value.is_number()) throw BadSkin{fmt::format("\"{}\" is not a number", key)};
  const double d = value.get<double>();
  // The negated range refuses NaN as well, and the limit is tested before narrowing to float.
  if (!(d >= -1e6 && d <= 1e6)) throw BadSkin{fmt::format("\"{}\" is out of range", key)};
  return static_cast<float>(d);
}

SkinTag ReadTag(const json& entry) {
  const json& tag = Field(entry, "SkinTag");
  const json& name = Field(tag, "name");
  if (!name.is_string()) throw BadSkin{"a tag's name is not text"};
  const float type = Number(tag, "skinTagType");
  // Checked before the cast, so the kind can only become 0 to 3.
  if (type < 0 || type > 3) throw BadSkin{"a tag's kind is unknown"};
  SkinTag read(name.get<std::string>(), static_cast<SkinTag::SkinTagType>(static_cast<int>(type)));
  const json& id = Field(tag, "id");
  // The tag was built from name and kind alone, so its id is independent of the stored one, and a
  // mismatch refuses the whole skin.
  if (!id.is_number_integer() || id.get<std::int64_t>() != read.Id())
    throw BadSkin{fmt::format("the id of tag \"{}\" is not its name's", read.Name())};
  return read;
}

engine::Color ReadColor(const json& c) {
  return {Number(c, "r"), Number(c, "g"), Number(c, "b"), Number(c, "a")};
}

const json& List(const json& object, const char* key) {
  const json& list = Field(object, key);
  // Needed because the JSON library also lets a loop run over an object's values or once over a
  // plain number, and sees null as empty.
  if (!list.is_array()) throw BadSkin{fmt::format("\"{}\" is not a list", key)};
  return list;
}

engine::Gradient ReadGradient(const json& g) {
  std::vector<engine::GradientColorKey> colorKeys;
  for (const json& key : List(g, "colorKeys"))
    colorKeys.push_back({ReadColor(Field(key, "color")), Number(key, "time")});
  std::vector<engine::GradientAlphaKey> alphaKeys;
  for (const json& key : List(g, "alphaKeys"))
    alphaKeys.push_back({Number(key, "alpha"), Number(key, "time")});
  const json& mode = Field(g, "mode");
  // A mode that is not text compares unequal to both names and is refused here too.
  if (mode != "Blend" && mode != "Fixed") throw BadSkin{"a gradient's mode is unknown"};
  return engine::Gradient(
      std::move(colorKeys), std::move(alphaKeys),
      mode == "Fixed" ? engine::GradientMode::Fixed : engine::GradientMode::Blend);
}

}  // namespace

// The skin's name is not written, so one read back has an empty name. A sprite is stored by name,
// or as null when there is none.
std::string SkinJson::Write(const Skin& skin) {
  json colors = json::array();
  for (const SkinColor& entry : skin.Colors)
    colors.push_back({{"SkinTag", TagJson(entry.skinTag)}, {"Color", ColorJson(entry.color)}});
  json gradients = json::array();
  for (const SkinGradient& entry : skin.Gradients)
    gradients.push_back(
        {{"SkinTag", TagJson(entry.skinTag)}, {"Gradient", GradientJson(entry.gradient)}});
  json sprites = json::array();
  for (const SkinSprite& entry : skin.Sprites)
    sprites.push_back({{"SkinTag", TagJson(entry.skinTag)},
                       {"Sprite", entry.sprite ? json(entry.sprite.Name()) : json(nullptr)}});
  return json{{"Colors", colors}, {"Gradients", gradients}, {"Sprites", sprites}}.dump();
}

// The size is tested before parsing. The lists are filled in the stored order, without comparing
// them to any tag manager.
std::optional<Skin> SkinJson::Read(std::string_view text, std::string_view what) {
  if (text.size() > kMaxSkinText) {
    engine::LogWarning("skins: {} is too long to be a skin", what);
    return std::nullopt;
  }
  const json data = json::parse(text, nullptr, false);
  if (data.is_discarded()) {
    engine::LogWarning("skins: {} is not JSON", what);
    return std::nullopt;
  }
  // The skin is local to this block, so a failure halfway never hands out a partly filled one. The
  // second handler takes the JSON library's own exceptions.
  try {
    Skin skin;
    for (const json& entry : List(data, "Colors"))
      skin.Colors.push_back({ReadTag(entry), ReadColor(Field(entry, "Color"))});
    for (const json& entry : List(data, "Gradients"))
      skin.Gradients.push_back({ReadTag(entry), ReadGradient(Field(entry, "Gradient"))});
    for (const json& entry : List(data, "Sprites")) {
      const json& sprite = Field(entry, "Sprite");
      // The name is checked for its kind but not looked up: the entry keeps its tag and its place,
      // with no sprite.
      if (!sprite.is_null() && !sprite.is_string()) throw BadSkin{"a sprite is not a name"};
      skin.Sprites.push_back({ReadTag(entry), engine::Sprite()});
    }
    return skin;
  } catch (const BadSkin& bad) {
    engine::LogWarning("skins: {} is not a skin: {}", what, bad.problem);
  } catch (const json::exception& e) {
    engine::LogWarning("skins: {} is not a skin: {}", what, e.what());
  }
  return std::nullopt;
}

}  // namespace Hypercasual::Core
