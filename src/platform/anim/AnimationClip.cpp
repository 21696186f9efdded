/*
 * Builds animation clips, either step by step through AddCurve and AddEvent or from JSON through
 * FromJson, which ends in the same two calls. Parsing is tolerant: a faulty curve, key or event is
 * left out and the rest of the clip survives. The small readers at the top check type, finiteness
 * and range before a number is narrowed to float, so that bad numbers do not reach the curves.
 */
#include "platform/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/anim/JsonFields.h"
#include "platform/log/Log.h"

namespace engine {
namespace {

constexpr std::size_t kMaxCurves = 256;
// A curve with more keys than this is dropped whole, while surplus curves and events are cut off
// at their own limits.
constexpr std::size_t kMaxKeys = 4096;
constexpr std::size_t kMaxEvents = 256;
constexpr float kMaxSeconds = 3600;

// Checks the value as a double before narrowing it and leaves out untouched on failure. A bad clip
// length therefore stays 0, which means the time of the last key.
bool FiniteTime(const nlohmann::json& value, float& out) {
  if (!value.is_number()) return false;
  const double t = value.get<double>();
  if (!std::isfinite(t) || t < 0 || t > kMaxSeconds) return false;
  out = static_cast<float>(t);
  return true;
}

// A number (the same on all three axes: uniform scale, alpha) or an array of three numbers.
bool ReadValue(const nlohmann::json& value, glm::vec3& out) {
  const auto finite = [](const nlohmann::json& n, float& f) {
    if (!n.is_number()) return false;
    const double d = n.get<double>();
    // The bound keeps the narrowing in range: 1e300 is finite as a double but does not fit a
    // float.
    if (!std::isfinite(d) || std::abs(d) > 1e6) return false;
    f = static_cast<float>(d);
    return true;
  };
  if (value.is_number()) {
    float f = 0;
    if (!finite(value, f)) return false;
    out = glm::vec3(f);
    return true;
  }
  if (!value.is_array() || value.size() != 3) return false;
  // A bad third number leaves the first two already written, so the caller must discard out when
  // this returns false.
  for (int i = 0; i < 3; ++i) {
    if (!finite(value[static_cast<std::size_t>(i)], out[i])) return false;
  }
  return true;
}

// An unknown or missing name gives nothing, which makes FromJson skip that curve.
std::optional<AnimatedProperty> PropertyFromName(const std::string& name) {
  if (name == "position") return AnimatedProperty::LocalPosition;
  if (name == "rotation") return AnimatedProperty::LocalRotation;
  if (name == "scale") return AnimatedProperty::LocalScale;
  if (name == "alpha") return AnimatedProperty::Alpha;
  return std::nullopt;
}

}  // namespace

AnimationClip::AnimationClip(std::string name, float length, bool loop)
    : name_(std::move(name)),
      length_(std::isfinite(length) ? std::max(0.0f, length) : 0.0f),
      loop_(loop) {}

// An explicit length wins even when keys lie beyond it. Otherwise the latest key counts: curves
// ending at 0.5 and 1.2 give 1.2, and events do not add to it. It is worked out on each call, so
// curves added later are included.
float AnimationClip::Length() const {
  if (length_ > 0) return length_;
  float end = 0;
  for (const ClipCurve& c : curves_)
    end = std::max(end, c.curve.EndTime());
  return end;
}

AnimationClip& AnimationClip::AddCurve(std::string joint, AnimatedProperty property,
                                       AnimationCurve curve) {
  curves_.push_back({std::move(joint), property, std::move(curve)});
  return *this;
}

AnimationClip& AnimationClip::AddEvent(AnimationEvent event) {
  // upper_bound puts an event behind those with the same time, so equal times keep the order in
  // which they were added.
  const auto it = std::upper_bound(events_.begin(), events_.end(), event.time,
                                   [](float t, const AnimationEvent& e) { return t < e.time; });
  events_.insert(it, std::move(event));
  return *this;
}

std::optional<AnimationClip> AnimationClip::FromJson(const nlohmann::json& data,
                                                     std::string_view source) {
  const std::string at = source.empty() ? std::string() : fmt::format("{}: ", source);
  if (!data.is_object()) {
    LogWarning("anim: {}a clip must be an object", at);
    return std::nullopt;
  }
  const std::string name = StringOr(data, "name", "");
  float length = 0;
  if (const auto it = data.find("length"); it != data.end() && !FiniteTime(*it, length)) {
    LogWarning("anim: {}clip '{}' has a bad length; it is taken from its keys", at, name);
  }
  const auto loop = data.find("loop");
  AnimationClip clip(name, length, loop != data.end() && loop->is_boolean() && loop->get<bool>());

  const auto curves = data.find("curves");
  if (curves != data.end() && curves->is_array()) {
    if (curves->size() > kMaxCurves)
      LogWarning("anim: {}clip '{}' has over {} curves; the rest are ignored", at, name,
                 kMaxCurves);
    for (std::size_t i = 0; i < std::min(curves->size(), kMaxCurves); ++i) {
      const nlohmann::json& c = (*curves)[i];
      const auto property =
          c.is_object() ? PropertyFromName(StringOr(c, "property", "")) : std::nullopt;
      // An entry that is not an object has no property either, so the test below rejects it before
      // keys is used.
      const auto keys = c.is_object() ? c.find("keys") : c.end();
      if (!property || keys == c.end() || !keys->is_array() || keys->size() > kMaxKeys) {
        LogWarning("anim: {}clip '{}': curve {} is skipped (a property and up to {} keys needed)",
                   at, name, i, kMaxKeys);
        continue;
      }
      const auto smooth = c.find("smooth");
      // A missing or non-boolean field counts as smooth; linear reading needs an explicit false.
      AnimationCurve curve({}, smooth == c.end() || !smooth->is_boolean() || smooth->get<bool>());
      for (const nlohmann::json& k : *keys) {
        float time = 0;
        glm::vec3 value(0.0f);
        if (!k.is_object() || !k.contains("t") || !k.contains("v") || !FiniteTime(k["t"], time) ||
            !ReadValue(k["v"], value)) {
          LogWarning("anim: {}clip '{}': a bad key of curve {} is skipped", at, name, i);
          continue;
        }
        // Add sorts the keys, so the data may list them in any order; of two at the same time the
        // later one stays.
        curve.Add(time, value);
      }
      clip.AddCurve(StringOr(c, "joint", ""), *property, std::move(curve));
    }
  }

  const auto events = data.find("events");
  if (events != data.end() && events->is_array()) {
    for (std::size_t i = 0; i < std::min(events->size(), kMaxEvents); ++i) {
      const nlohmann::json& e = (*events)[i];
      AnimationEvent event;
      // An entry that is not an object gets an empty function name, which stops the test below
      // before its fields are read.
      event.function = e.is_object() ? StringOr(e, "function", "") : "";
      if (event.function.empty() || !e.contains("t") || !FiniteTime(e["t"], event.time)) {
        LogWarning("anim: {}clip '{}': event {} is skipped (a time and a function needed)", at,
                   name, i);
        continue;
      }
      event.stringParameter = StringOr(e, "string", "");
      if (const auto f = e.find("float"); f != e.end() && f->is_number()) {
        const double v = f->get<double>();
        if (std::isfinite(v)) event.floatParameter = static_cast<float>(v);
      }
      if (const auto n = e.find("int"); n != e.end() && n->is_number_integer()) {
        const auto v = n->get<std::int64_t>();
        if (v >= INT32_MIN && v <= INT32_MAX) event.intParameter = static_cast<int>(v);
      }
      clip.AddEvent(std::move(event));
    }
  }
  return clip;
}

}  // namespace engine
