#pragma once
// The game's shared, seedable random generator (xoshiro128**), with a state that can be read and
// written back so that a local choice can draw from its own seed and leave the shared sequence as
// it was.

#include <array>
#include <cstdint>

namespace engine {

struct RandomState {
  std::array<std::uint32_t, 4> words{};
  friend bool operator==(const RandomState&, const RandomState&) = default;
};

class RandomGenerator {
 public:
  explicit RandomGenerator(std::int32_t seed = 0) { InitState(seed); }

  void InitState(std::int32_t seed);
  RandomState State() const { return state_; }
  void SetState(const RandomState& state);

  std::uint32_t NextUInt();
  // Uniform in [0, 1], both ends possible.
  float Value();
  // Uniform integer in [min, max); min when max <= min.
  int Range(int min, int max);
  // Uniform float in [min, max], both ends possible.
  float Range(float min, float max);

 private:
  RandomState state_;
};

// The current scene's shared generator.
namespace Random {
RandomGenerator& Shared();
inline void InitState(std::int32_t seed) {
  Shared().InitState(seed);
}
inline RandomState State() {
  return Shared().State();
}
inline void SetState(const RandomState& state) {
  Shared().SetState(state);
}
inline float Value() {
  return Shared().Value();
}
inline int Range(int min, int max) {
  return Shared().Range(min, max);
}
inline float Range(float min, float max) {
  return Shared().Range(min, max);
}
}  // namespace Random

}  // namespace engine
