/*
 * Holds keys sorted by time, one per time, and finds the value between two of them by binary
 * search. Add keeps that order, which Evaluate and Tangent rely on; the constructor goes through
 * it too, so its input may be unsorted.
 */
#include "platform/anim/AnimationCurve.h"

#include <algorithm>

namespace engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys, bool smooth) : smooth_(smooth) {
  for (const Keyframe& key : keys)
    Add(key.time, key.value);
}

void AnimationCurve::Add(float time, const glm::vec3& value) {
  const auto it = std::lower_bound(keys_.begin(), keys_.end(), time,
                                   [](const Keyframe& k, float t) { return k.time < t; });
  if (it != keys_.end() && it->time == time) {
    it->value = value;
  } else {
    keys_.insert(it, Keyframe{time, value});
  }
}

// Catmull-Rom slopes inside, flat at both ends so that a pose settles into its first and last key.
glm::vec3 AnimationCurve::Tangent(std::size_t i) const {
  if (i == 0 || i + 1 >= keys_.size()) return glm::vec3(0.0f);
  const float span = keys_[i + 1].time - keys_[i - 1].time;
  if (span <= 0) return glm::vec3(0.0f);
  return (keys_[i + 1].value - keys_[i - 1].value) / span;
}

glm::vec3 AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return glm::vec3(0.0f);
  // Written as a negation so that a NaN time also ends here, with the first key's value.
  if (!(time > keys_.front().time)) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  const auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                     [](float t, const Keyframe& k) { return t < k.time; });
  // The two checks above put time strictly inside, so keys i and i + 1 both exist and span is
  // positive. For keys at 1 and 3, time 1.5 gives u = 0.25.
  const auto i = static_cast<std::size_t>(next - keys_.begin()) - 1;
  const Keyframe& a = keys_[i];
  const Keyframe& b = keys_[i + 1];
  const float span = b.time - a.time;
  const float u = (time - a.time) / span;
  if (!smooth_) return glm::mix(a.value, b.value, u);
  const float u2 = u * u;
  const float u3 = u2 * u;
  // Cubic Hermite weights. The slopes are per second, so they are multiplied by span to fit u,
  // which runs from 0 to 1.
  const float h00 = 2 * u3 - 3 * u2 + 1;
  const float h10 = u3 - 2 * u2 + u;
  const float h01 = -2 * u3 + 3 * u2;
  const float h11 = u3 - u2;
  return h00 * a.value + h10 * span * Tangent(i) + h01 * b.value + h11 * span * Tangent(i + 1);
}

}  // namespace engine
