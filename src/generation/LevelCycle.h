#pragma once
// Which entry of a list a level number picks when the choice moves on every `period` levels and
// cycles through the list: ((level - 1) / period) mod count. A period of 0 or less, or an empty
// list, picks entry 0.

#include <cstddef>
#include <cstdint>

inline std::size_t LevelCycleIndex(int level, int period, std::size_t count) {
  if (count == 0 || period <= 0) return 0;
  const std::int64_t step = (std::int64_t{level} - 1) / period;
  const auto size = static_cast<std::int64_t>(count);
  return static_cast<std::size_t>((step % size + size) % size);
}
