/*
 * Turns the catalogue's JSON text into skins, a tag manager and two timing settings, and copies
 * them into a SkinsManager. Load reads the text and Parse checks it; each authored skin starts as
 * a copy of the built-in one, so damage costs only the value concerned. When the text as a whole
 * cannot be used, the built-in catalogue is returned instead. The tag manager and the built-in
 * skin both come from SceneSkinTags::All, which keeps their entries in the same order.
 */
#include "skins/SkinCatalogue.h"

#include <cmath>
#include <string>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/log/Log.h"
#include "platform/resources/Resources.h"
#include "skins/SceneSkinTags.h"
#include "skins/SkinsManager.h"

namespace Hypercasual::Core {

namespace {

using nlohmann::json;
using Tags = SceneSkinTags;

// 1,048,576 bytes, tested before parsing so that an oversized text is never turned into a JSON
// tree.
constexpr std::size_t kMaxCatalogueText = 1u << 20;
constexpr std::size_t kMaxGradientColors = 8;

std::optional<engine::Color> ColorOf(const json& value) {
  if (!value.is_array() || (value.size() != 3 && value.size() != 4)) return std::nullopt;
  // Alpha starts at 1 and stays so when only three channels are given.
  float c[4] = {1, 1, 1, 1};
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (!value[i].is_number()) return std::nullopt;
    const double d = value[i].get<double>();
    // Written as a negated range so that a NaN would be refused too.
    if (!(d >= 0.0 && d <= 1.0)) return std::nullopt;
    c[i] = static_cast<float>(d);
  }
  return engine::Color(c[0], c[1], c[2], c[3]);
}

// One bad colour refuses the whole gradient, and the caller then keeps the built-in one.
std::optional<engine::Gradient> GradientOf(const json& value) {
  if (!value.is_array() || value.empty() || value.size() > kMaxGradientColors) return std::nullopt;
  std::vector<engine::GradientColorKey> keys;
  for (std::size_t i = 0; i < value.size(); ++i) {
    const auto color = ColorOf(value[i]);
    if (!color) return std::nullopt;
    // Three colours land at 0, 0.5 and 1. A single colour is put at 0, since the division would be
    // 0 / 0.
    const float time =
        value.size() == 1 ? 0.0f : static_cast<float>(i) / static_cast<float>(value.size() - 1);
    keys.push_back({*color, time});
  }
  return engine::Gradient(std::move(keys), {{1.0f, 0.0f}, {1.0f, 1.0f}});
}

// One authored skin over the built-in one: every tag the entry does not give well stays.
Skin ReadSkin(const json& entry, std::size_t number, std::string_view source, const Skin& base) {
  Skin skin = base;
  const std::string name = entry.contains("name") && entry.at("name").is_string()
                               ? entry.at("name").get<std::string>()
                               : fmt::format("Skin {}", number);
  skin.SetName(name);
  // The default covers only an absent key. A "colors" value of another kind comes through as it
  // is, which is why the loops test is_object before looking up a tag; every colour tag then
  // counts as missing.
  const json colors = entry.value("colors", json::object());
  const json gradients = entry.value("gradients", json::object());
  std::vector<std::string> missing;
  std::vector<std::string> damaged;
  for (SkinColor& color : skin.Colors) {
    const std::string& tag = color.skinTag.Name();
    if (!colors.is_object() || !colors.contains(tag)) {
      missing.push_back(tag);
    } else if (const auto read = ColorOf(colors.at(tag))) {
      // Only the colour is replaced; the tag and the position stay those of the base, as blending
      // by position needs.
      color.color = *read;
    } else {
      damaged.push_back(tag);
    }
  }
  for (SkinGradient& gradient : skin.Gradients) {
    const std::string& tag = gradient.skinTag.Name();
    if (!gradients.is_object() || !gradients.contains(tag)) {
      missing.push_back(tag);
    } else if (const auto read = GradientOf(gradients.at(tag))) {
      gradient.gradient = *read;
    } else {
      damaged.push_back(tag);
    }
  }
  if (!missing.empty())
    engine::LogWarning("skins: {} skin \"{}\" has no {}; the built-in values stand in", source,
                       name, fmt::join(missing, ", "));
  if (!damaged.empty())
    engine::LogWarning("skins: {} skin \"{}\" has damaged {}; the built-in values stand in", source,
                       name, fmt::join(damaged, ", "));
  return skin;
}

}  // namespace

// Shaping comes first because the setters ignore tags without an entry. A colour tag added to the
// scene but not set here stays white.
Skin SkinCatalogue::BuiltInSkin() {
  Skin skin = Skin::Shaped(SkinsTagManager::Of(Tags::All()), "Built-in Skin");
  const auto set = [&](const SkinTag& tag, const engine::Color& c) { skin.SetColor(tag, c); };
  set(Tags::Sky(), {0.55f, 0.8f, 0.98f});
  set(Tags::Ambient(), {0.55f, 0.58f, 0.66f});
  set(Tags::Light(), {1.0f, 0.96f, 0.9f});
  set(Tags::Ground(), {0.45f, 0.76f, 0.42f});
  set(Tags::Foliage(), {0.22f, 0.68f, 0.3f});
  set(Tags::Trunk(), {0.5f, 0.32f, 0.18f});
  set(Tags::Rock(), {0.62f, 0.62f, 0.66f});
  set(Tags::Stand(), {0.25f, 0.45f, 0.85f});
  set(Tags::StandEdge(), {0.9f, 0.9f, 0.92f});
  set(Tags::LampPost(), {0.3f, 0.3f, 0.35f});
  set(Tags::Lamp(), {1.0f, 0.95f, 0.7f});
  set(Tags::Floor(), {0.58f, 0.87f, 0.47f});
  set(Tags::HoopRim(), {1.0f, 0.35f, 0.1f});
  set(Tags::Backboard(), {0.97f, 0.97f, 1.0f});
  set(Tags::HoopPole(), {0.25f, 0.3f, 0.45f});
  set(Tags::TrampolineMat(), {0.15f, 0.85f, 0.95f});
  set(Tags::TrampolineFrame(), {1.0f, 0.82f, 0.15f});
  set(Tags::Sparkle(), {1.0f, 1.0f, 0.6f});
  set(Tags::Player(), {0.2f, 0.55f, 1.0f});
  set(Tags::Bot(), {0.95f, 0.3f, 0.35f});
  set(Tags::TextOutline(), {0.15f, 0.16f, 0.23f});
  skin.SetGradient(Tags::Fog(), engine::Gradient::Between({0.7f, 0.86f, 0.98f, 1.0f},
                                                          {0.6f, 0.8f, 0.98f, 1.0f}));
  return skin;
}

SkinCatalogue SkinCatalogue::BuiltIn() {
  SkinCatalogue catalogue;
  catalogue.tags = SkinsTagManager::Of(Tags::All());
  catalogue.skins = {BuiltInSkin()};
  return catalogue;
}

// Problems with the text as a whole return the built-in catalogue at once; after that, a bad
// setting or entry is logged and the rest is still read.
SkinCatalogue SkinCatalogue::Parse(std::string_view text, std::string_view source) {
  const auto builtIn = [&](std::string_view why) {
    engine::LogWarning("skins: {} {}; the built-in skin stands in", source, why);
    return BuiltIn();
  };
  if (text.size() > kMaxCatalogueText) return builtIn("is too long");
  // The false argument turns parse exceptions off; a failed parse yields a discarded value
  // instead.
  const json data = json::parse(text, nullptr, false);
  if (data.is_discarded()) return builtIn("is not JSON");
  if (!data.is_object()) return builtIn("is not an object");
  if (!data.contains("skins") || !data.at("skins").is_array())
    return builtIn("has no \"skins\" list");

  // Starting from the built-in catalogue brings its tags and default settings. The base skin is a
  // copy, since clearing the list destroys the original.
  SkinCatalogue catalogue = BuiltIn();
  const Skin base = catalogue.skins.front();
  catalogue.skins.clear();
  if (data.contains("lerpTime")) {
    const json& t = data.at("lerpTime");
    if (t.is_number() && t.get<double>() >= 0.0 && t.get<double>() <= 10.0) {
      catalogue.lerpTime = t.get<float>();
    } else {
      engine::LogWarning("skins: {} lerpTime is not seconds from 0 to 10; {} stands in", source,
                         kDefaultLerpTime);
    }
  }
  if (data.contains("levelsPerSkin")) {
    const json& n = data.at("levelsPerSkin");
    // A value written as 2.0 is refused because it is not a JSON integer. The range is tested in
    // 64 bits, before the value is narrowed to int.
    if (n.is_number_integer() && n.get<std::int64_t>() >= 1 && n.get<std::int64_t>() <= 1000) {
      catalogue.levelsPerSkin = n.get<int>();
    } else {
      engine::LogWarning("skins: {} levelsPerSkin is not a count from 1 to 1000; 1 stands in",
                         source);
    }
  }
  const json& list = data.at("skins");
  for (std::size_t i = 0; i < list.size(); ++i) {
    // Tested before adding, so a list of exactly 64 skins gives no warning. Entries that were left
    // out do not use up a place.
    if (catalogue.skins.size() == kMaxSkins) {
      engine::LogWarning("skins: {} lists more than {} skins; the rest are left out", source,
                         kMaxSkins);
      break;
    }
    if (!list[i].is_object()) {
      engine::LogWarning("skins: {} skin {} is not an object; left out", source, i + 1);
      continue;
    }
    // Numbers follow the place in the file: when the second entry is left out, an unnamed third
    // one is still "Skin 3".
    catalogue.skins.push_back(ReadSkin(list[i], i + 1, source, base));
  }
  // Reached for an empty list or one without objects, and keeps the promise that a catalogue has
  // at least one skin.
  if (catalogue.skins.empty()) return builtIn("names no usable skin");
  return catalogue;
}

SkinCatalogue SkinCatalogue::Load(const engine::Resources& resources) {
  const std::string file = resources.FileOf(kResource).string();
  const std::optional<std::string> text = resources.ReadText(kResource);
  if (!text) {
    engine::LogWarning("skins: {} cannot be read; the built-in skin stands in", file);
    return BuiltIn();
  }
  SkinCatalogue catalogue = Parse(*text, file);
  const std::string every = catalogue.levelsPerSkin == 1
                                ? std::string("every level")
                                : fmt::format("every {} levels", catalogue.levelsPerSkin);
  engine::LogInfo("skins: {} skins from {}, a new one {}", catalogue.skins.size(), file, every);
  return catalogue;
}

// Tags and skins are set together because the skins are shaped to exactly these tags. The
// catalogue itself is unchanged and can be applied again.
void SkinCatalogue::ApplyTo(SkinsManager& manager) const {
  manager.skinsTagManager = tags;
  manager.skins = skins;
  manager.lerpTime = lerpTime;
  manager.levelsPerSkin = levelsPerSkin;
}

}  // namespace Hypercasual::Core
