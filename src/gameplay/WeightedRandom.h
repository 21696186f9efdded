#pragma once
// The weighted pick that level parts and random behaviours share.

#include <cstddef>
#include <optional>
#include <span>

class WeightedRandom {
 public:
  WeightedRandom() = delete;

  // The first entry whose cumulative share of the total weight reaches r (ties go to the lowest
  // index); none when there are no entries, the total is not positive, or rounding leaves the
  // last share below r. The caller then keeps its previous choice.
  static std::optional<std::size_t> Pick(std::span<const float> weights, float r);
};
