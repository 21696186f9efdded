#pragma once
// A pair of bounds set in content, from which values are drawn with the game's shared random
// generator (engine::Random), so that seeded runs repeat.

template <class TValue>
class Range {
 public:
  virtual ~Range() = default;

  virtual TValue GetRandom() const = 0;

  TValue Min{};
  TValue Max{};

 protected:
  Range() = default;
  Range(const TValue& min, const TValue& max) : Min(min), Max(max) {}
  // Copied only as the concrete range, never sliced through the base.
  Range(const Range&) = default;
  Range& operator=(const Range&) = default;
};
