#pragma once
// Keyframes of a three-component value over time (a position, Euler degrees, a scale, or an
// alpha in x), read smoothly (flat at the first and last key) or linearly between keys.

#include <vector>

#include <glm/glm.hpp>

namespace engine {

struct Keyframe {
  float time = 0;
  glm::vec3 value{0.0f};
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  AnimationCurve(std::vector<Keyframe> keys, bool smooth = true);

  // Keeps the keys in time order; a key at the time of another replaces it.
  void Add(float time, const glm::vec3& value);
  // Before the first key, its value; after the last, the last's. A curve without keys reads 0.
  glm::vec3 Evaluate(float time) const;

  const std::vector<Keyframe>& Keys() const { return keys_; }
  bool Smooth() const { return smooth_; }
  float EndTime() const { return keys_.empty() ? 0.0f : keys_.back().time; }

 private:
  glm::vec3 Tangent(std::size_t index) const;

  std::vector<Keyframe> keys_;
  bool smooth_ = true;
};

}  // namespace engine
