#include "platform/scene/Random.h"

#include "platform/scene/Scene.h"

namespace engine {
namespace {

std::uint32_t Rotl(std::uint32_t x, int k) {
  return (x << k) | (x >> (32 - k));
}

std::uint32_t SplitMix32(std::uint32_t& x) {
  std::uint32_t z = (x += 0x9E3779B9u);
  z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
  z = (z ^ (z >> 13)) * 0xC2B2AE35u;
  return z ^ (z >> 16);
}

}  // namespace

void RandomGenerator::InitState(std::int32_t seed) {
  auto x = static_cast<std::uint32_t>(seed);
  for (auto& word : state_.words)
    word = SplitMix32(x);
}

void RandomGenerator::SetState(const RandomState& state) {
  state_ = state;
  // The all-zero state would only ever yield zeros.
  if (state_ == RandomState{}) InitState(0);
}

std::uint32_t RandomGenerator::NextUInt() {
  auto& s = state_.words;
  const std::uint32_t result = Rotl(s[1] * 5, 7) * 9;
  const std::uint32_t t = s[1] << 9;
  s[2] ^= s[0];
  s[3] ^= s[1];
  s[1] ^= s[2];
  s[0] ^= s[3];
  s[2] ^= t;
  s[3] = Rotl(s[3], 11);
  return result;
}

float RandomGenerator::Value() {
  // 24 bits fill a float's mantissa exactly; dividing by 2^24 - 1 makes 1 reachable.
  return static_cast<float>(NextUInt() >> 8) / 16777215.0f;
}

int RandomGenerator::Range(int min, int max) {
  if (max <= min) return min;
  const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
  const std::uint64_t offset = (static_cast<std::uint64_t>(NextUInt()) * span) >> 32;
  return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(offset));
}

float RandomGenerator::Range(float min, float max) {
  const float value = min + (max - min) * Value();
  // Rounding must not step outside the ends.
  if (min <= max) return value < min ? min : (value > max ? max : value);
  return value < max ? max : (value > min ? min : value);
}

namespace Random {
RandomGenerator& Shared() {
  if (Scene* scene = Scene::Current()) return scene->GetRandom();
  static RandomGenerator outsideAnyScene;  // only tools and tests draw without a scene
  return outsideAnyScene;
}
}  // namespace Random

}  // namespace engine
