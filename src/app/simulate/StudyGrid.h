#pragma once
// The games a study plays: every cohort x skill x seed, each playing the same number of levels
// from the same stored level. A game's index is its place in that order (cohort, then skill,
// then seed); slices of the grid and merged results are told apart by it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace simulate {

struct GameKey {
  std::string cohort;
  float skill = 0;
  std::uint32_t seed = 1;
  bool operator==(const GameKey&) const = default;
};

struct Shard {
  int index = 1;  // 1-based
  int count = 1;
  bool operator==(const Shard&) const = default;
  // "I/N" with 1 <= I <= N; none otherwise.
  static std::optional<Shard> Parse(std::string_view text);
};

struct StudyGrid {
  std::vector<std::string> cohorts;
  std::vector<float> skills;
  int seeds = 1;  // seeds 1..seeds
  int levels = 1;
  int fromLevel = 1;
  bool operator==(const StudyGrid&) const = default;

  std::size_t GameCount() const { return cohorts.size() * skills.size() * Seeds(); }
  GameKey Game(std::size_t index) const;
  // The indices of the games of one slice: every count-th game, starting at the slice's own, so
  // that each slice gets a share of every cohort and skill.
  std::vector<std::size_t> Slice(const Shard& shard) const;

 private:
  std::size_t Seeds() const { return seeds > 0 ? static_cast<std::size_t>(seeds) : 0; }
};

}  // namespace simulate
