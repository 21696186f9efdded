/*
 * Swaps the shared random generator to a computed seed for the lifetime of one object.
 */
#include "gameplay/LocalRandomSeed.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/scene/Transform.h"

namespace {
constexpr double kMinSeed = std::numeric_limits<std::int32_t>::min();
constexpr double kMaxSeed = std::numeric_limits<std::int32_t>::max();
}  // namespace

// The old state is saved in the initializer list, before InitState overwrites it.
LocalRandomSeed::LocalRandomSeed(int level, const engine::Transform& where)
    : saved(engine::Random::State()) {
  engine::Random::InitState(SeedFor(level, where.Position().z));
}

LocalRandomSeed::~LocalRandomSeed() {
  engine::Random::SetState(saved);
}

std::int32_t LocalRandomSeed::SeedFor(int level, float z) {
  const double offset = std::isfinite(z) ? std::trunc(static_cast<double>(z)) : 0.0;
  // Level 3 at z -2.9 gives 3 - 2 = 1. The clamp comes before the cast because converting an
  // out-of-range double to an integer is undefined.
  const double seed = std::clamp(static_cast<double>(level) + offset, kMinSeed, kMaxSeed);
  return static_cast<std::int32_t>(seed);
}
