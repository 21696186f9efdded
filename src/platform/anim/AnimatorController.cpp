/*
 * Turns parsed JSON into an AnimatorController, leaving out entries it can't use and keeping the
 * rest. Clips are read before layers because states look them up by name in a map that lasts only
 * for the call; afterwards the states' shared pointers keep the clips alive. Transition targets
 * and condition parameters stay plain names and are not matched against the states or parameters
 * here. Loading from a resource reads the file and then takes the same path.
 */
#include "platform/anim/AnimatorController.h"

#include <cmath>
#include <map>

#include <nlohmann/json.hpp>

#include "platform/anim/JsonFields.h"
#include "platform/log/Log.h"
#include "platform/resources/Resources.h"

namespace engine {
namespace {

constexpr std::size_t kMaxItems = 256;

// Gives the fallback for a missing key, a non-number, or a magnitude of a million or more: 999999
// is kept, 1000000 is not. The test is made on the double, so the cast to float can't go out of
// range.
float NumberOr(const nlohmann::json& object, const char* key, float fallback) {
  const auto it = object.find(key);
  if (it == object.end() || !it->is_number()) return fallback;
  const double v = it->get<double>();
  return std::isfinite(v) && std::abs(v) < 1e6 ? static_cast<float>(v) : fallback;
}

// The array under the key, or an empty one; arrays past the limit are cut with a log line.
std::vector<nlohmann::json> Items(const nlohmann::json& object, const char* key,
                                  const std::string& where) {
  std::vector<nlohmann::json> items;
  const auto it = object.find(key);
  if (it == object.end()) return items;
  if (!it->is_array()) {
    LogWarning("anim: '{}': '{}' must be a list", where, key);
    return items;
  }
  if (it->size() > kMaxItems)
    LogWarning("anim: '{}': over {} {}; the rest are ignored", where, kMaxItems, key);
  // The elements are copied, so the caller's list does not depend on the JSON it came from.
  for (std::size_t i = 0; i < std::min(it->size(), kMaxItems); ++i)
    items.push_back((*it)[i]);
  return items;
}

// Names must match exactly, in lower case: "Float" gives nothing, and the caller skips that
// parameter.
std::optional<AnimatorParameterType> TypeFromName(const std::string& name) {
  if (name == "trigger") return AnimatorParameterType::Trigger;
  if (name == "bool") return AnimatorParameterType::Bool;
  if (name == "float") return AnimatorParameterType::Float;
  if (name == "int") return AnimatorParameterType::Int;
  return std::nullopt;
}

// Mode names are capitalised, unlike the parameter types: "greater" is unknown and costs the
// caller's whole transition.
std::optional<ConditionMode> ModeFromName(const std::string& name) {
  if (name == "If") return ConditionMode::If;
  if (name == "IfNot") return ConditionMode::IfNot;
  if (name == "Greater") return ConditionMode::Greater;
  if (name == "Less") return ConditionMode::Less;
  if (name == "Equals") return ConditionMode::Equals;
  if (name == "NotEqual") return ConditionMode::NotEqual;
  return std::nullopt;
}

}  // namespace

std::optional<AnimatorController> AnimatorController::FromJson(const nlohmann::json& data,
                                                               std::string name,
                                                               std::string_view source) {
  if (!data.is_object()) {
    LogWarning("anim: '{}' is not an animator controller (an object is needed)",
               source.empty() ? name : source);
    return std::nullopt;
  }
  AnimatorController controller;
  // Taken before `name` is switched to the file below, so the controller keeps its own name and
  // not a path.
  controller.name = name;
  // Log lines name the file when there is one.
  if (!source.empty()) name = source;

  for (const auto& p : Items(data, "parameters", name)) {
    const auto type = p.is_object() ? TypeFromName(StringOr(p, "type")) : std::nullopt;
    const std::string parameter = p.is_object() ? StringOr(p, "name") : "";
    if (!type || parameter.empty()) {
      LogWarning("anim: '{}': a parameter without a name or a known type is skipped", name);
      continue;
    }
    float value = 0;
    // Defaults of every type are stored as a float: true becomes 1, false 0, a number passes
    // through NumberOr, and anything else leaves 0.
    if (const auto d = p.find("default"); d != p.end()) {
      value = d->is_boolean() ? (d->get<bool>() ? 1.0f : 0.0f) : NumberOr(p, "default", 0);
    }
    controller.parameters.push_back({parameter, *type, value});
  }

  std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>> clips;
  for (const auto& c : Items(data, "clips", name)) {
    if (auto clip = AnimationClip::FromJson(c, name)) {
      // Copied first, because the assignment below evaluates its right side before the map key,
      // when the clip has already been moved from. Of two clips with one name, the later replaces
      // the earlier.
      const std::string clipName = clip->Name();
      clips[clipName] = std::make_shared<const AnimationClip>(std::move(*clip));
    }
  }

  for (const auto& l : Items(data, "layers", name)) {
    if (!l.is_object()) continue;
    AnimatorLayer layer;
    layer.name = StringOr(l, "name", "Layer");
    layer.weight = std::clamp(NumberOr(l, "weight", 1), 0.0f, 1.0f);
    layer.defaultState = StringOr(l, "default");
    for (const auto& s : Items(l, "states", name)) {
      AnimatorState state;
      state.name = s.is_object() ? StringOr(s, "name") : "";
      if (state.name.empty()) {
        LogWarning("anim: '{}': a state without a name is skipped", name);
        continue;
      }
      state.speed = NumberOr(s, "speed", 1);
      if (const std::string clip = StringOr(s, "clip"); !clip.empty()) {
        // An unknown clip costs only the clip: the state is kept without one, so transitions can
        // still lead to it.
        if (const auto it = clips.find(clip); it != clips.end()) {
          state.clip = it->second;
        } else {
          LogWarning("anim: '{}': state '{}' names a clip '{}' that is not there", name, state.name,
                     clip);
        }
      }
      layer.states.push_back(std::move(state));
    }
    for (const auto& t : Items(l, "transitions", name)) {
      if (!t.is_object()) continue;
      AnimatorTransition transition;
      transition.from = StringOr(t, "from");
      if (transition.from == "*") transition.from.clear();
      transition.to = StringOr(t, "to");
      // The key's presence alone turns the wait on: an exitTime that is not a number still waits,
      // until the fallback of 1.
      transition.hasExitTime = t.contains("exitTime");
      transition.exitTime = std::max(0.0f, NumberOr(t, "exitTime", 1));
      transition.duration = std::max(0.0f, NumberOr(t, "duration", 0));
      transition.offset = std::clamp(NumberOr(t, "offset", 0), 0.0f, 1.0f);
      // One unusable condition drops the whole transition; kept without it, the transition would
      // fire on fewer conditions than the data asks for.
      bool good = !transition.to.empty();
      for (const auto& c : Items(t, "conditions", name)) {
        const auto mode = c.is_object() ? ModeFromName(StringOr(c, "mode", "If")) : std::nullopt;
        const std::string parameter = c.is_object() ? StringOr(c, "parameter") : "";
        if (!mode || parameter.empty()) {
          good = false;
          break;
        }
        transition.conditions.push_back({parameter, *mode, NumberOr(c, "threshold", 0)});
      }
      if (!good) {
        LogWarning("anim: '{}': a transition into '{}' is skipped (bad target or condition)", name,
                   transition.to);
        continue;
      }
      layer.transitions.push_back(std::move(transition));
    }
    controller.layers.push_back(std::move(layer));
  }
  return controller;
}

std::shared_ptr<const AnimatorController> AnimatorController::Load(const Resources& resources,
                                                                   std::string_view name) {
  const std::string file = resources.FileOf(name).string();
  const auto data = resources.ReadJson(name);
  if (!data) {
    LogWarning("anim: the animator controller {} could not be read", file);
    return nullptr;
  }
  auto controller = FromJson(*data, std::string(name), file);
  // FromJson has already logged the reason with the file's name, so nothing is logged again.
  if (!controller) return nullptr;
  return std::make_shared<const AnimatorController>(std::move(*controller));
}

}  // namespace engine
