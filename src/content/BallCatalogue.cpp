/*
 * Turns the ball list of a JSON resource into pictures and models. Load fetches the resource and
 * Read checks it entry by entry; a bad entry costs a warning and only itself. When nothing usable
 * is left, the built-in ball takes its place, so callers get at least one ball.
 */
#include "content/BallCatalogue.h"

#include <optional>
#include <set>
#include <string>

#include "content/BallPattern.h"
#include "content/BallPicture.h"
#include "content/BallPrefab.h"
#include "platform/log/Log.h"
#include "platform/resources/Resources.h"

namespace content {

namespace {

// Picture and model are made from the same entry, so both follow one description. Read checks name
// and pattern before it calls this.
BallInfo BallOf(const std::string& name, const nlohmann::json& entry) {
  const BallPrefab::Look look = BallPrefab::ReadLook(entry);
  return {BallPicture::Draw(name, look.pattern, look.color, look.secondColor),
          BallPrefab::BuildModel(entry)};
}

}  // namespace

BallInfo BallCatalogue::BuiltInBall() {
  const std::string name(kBuiltInBall);
  // Built from a small entry of its own, so it takes the same path as a listed ball.
  return BallOf(name, {{"name", name}, {"pattern", "seams"}});
}

std::vector<BallInfo> BallCatalogue::Read(const nlohmann::json& data, std::string_view file) {
  const nlohmann::json* list =
      data.is_object() && data.contains("balls") ? &data.at("balls") : nullptr;
  if (!list || !list->is_array()) {
    engine::LogWarning("ball catalogue: {} has no \"balls\" list; only the built-in ball {}", file,
                       kBuiltInBall);
    return {BuiltInBall()};
  }
  std::vector<BallInfo> balls;
  std::set<std::string> names;
  for (std::size_t i = 0; i < list->size(); ++i) {
    // Counts accepted balls, not entries, so those left out do not use up the limit.
    if (balls.size() == kMaxBalls) {
      engine::LogWarning("ball catalogue: {} has more than {} balls; the rest are left out", file,
                         kMaxBalls);
      break;
    }
    const nlohmann::json& entry = (*list)[i];
    const std::size_t number = i + 1;
    if (!entry.is_object()) {
      engine::LogWarning("ball catalogue: {}: entry {} is not an object; left out", file, number);
      continue;
    }
    const auto name = entry.find("name");
    // The type is checked before get(), which throws on anything but a string.
    if (name == entry.end() || !name->is_string() || name->get<std::string>().empty()) {
      engine::LogWarning("ball catalogue: {}: entry {} has no name; left out", file, number);
      continue;
    }
    const std::string ballName = name->get<std::string>();
    // The name is taken before the pattern is checked, so an entry dropped for its pattern still
    // blocks a later one of the same name.
    if (!names.insert(ballName).second) {
      engine::LogWarning("ball catalogue: {}: entry {} repeats the name \"{}\"; left out", file,
                         number, ballName);
      continue;
    }
    const auto patternField = entry.find("pattern");
    // No pattern field means Plain; an empty optional marks one that is not a string or not known.
    std::optional<BallPattern> pattern = BallPattern::Plain;
    if (patternField != entry.end()) {
      pattern = patternField->is_string() ? ParseBallPattern(patternField->get<std::string>())
                                          : std::nullopt;
    }
    if (!pattern) {
      engine::LogWarning("ball catalogue: {}: \"{}\" has an unknown pattern; left out", file,
                         ballName);
      continue;
    }
    // The pattern parsed above only decides whether the entry stays; BallOf reads the look from
    // the entry again.
    balls.push_back(BallOf(ballName, entry));
  }
  if (balls.empty()) {
    engine::LogWarning("ball catalogue: {} lists no usable ball; only the built-in ball {}", file,
                       kBuiltInBall);
    balls.push_back(BuiltInBall());
  }
  return balls;
}

std::vector<BallInfo> BallCatalogue::Load(const engine::Resources& resources) {
  // Used for the warnings alone; the reading goes through the resource name.
  const std::string file = resources.FileOf(kFile).string();
  const std::optional<nlohmann::json> data = resources.ReadJson(kFile);
  if (!data) {
    engine::LogWarning("ball catalogue: {} cannot be read; only the built-in ball {}", file,
                       kBuiltInBall);
    return {BuiltInBall()};
  }
  return Read(*data, file);
}

}  // namespace content
