/*
 * Turns weights into running shares and compares r with them: weights 1 and 3 give 0.25 and 1, so
 * r = 0.25 picks index 0 and r = 0.5 index 1.
 */
#include "gameplay/WeightedRandom.h"

#include <cmath>

std::optional<std::size_t> WeightedRandom::Pick(std::span<const float> weights, float r) {
  float sum = 0;
  for (const float w : weights)
    sum += w;
  // Negated so that a NaN total fails as well.
  if (!(sum > 0) || !std::isfinite(sum)) return std::nullopt;
  float cumulative = 0;
  for (std::size_t i = 0; i < weights.size(); ++i) {
    cumulative += weights[i] / sum;
    if (r <= cumulative) return i;
  }
  return std::nullopt;
}
