/*
 * Maps a game's index to its cohort, skill and seed, and picks the indices that belong to one
 * slice. The mapping uses only the grid, so processes given the same grid agree on each game
 * without talking to each other.
 */
#include "app/simulate/StudyGrid.h"

#include <charconv>

namespace simulate {

namespace {

std::optional<int> ParseShardNumber(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be used, so "2x", an empty part and an overflowing number are all refused.
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

std::optional<Shard> Shard::Parse(std::string_view text) {
  const auto slash = text.find('/');
  if (slash == std::string_view::npos) return std::nullopt;
  const auto index = ParseShardNumber(text.substr(0, slash));
  const auto count = ParseShardNumber(text.substr(slash + 1));
  if (!index || !count || *count < 1 || *index < 1 || *index > *count) return std::nullopt;
  return Shard{*index, *count};
}

// The seed varies fastest. With 5 seeds and 5 skills, index 37 is seed 3 (37 % 5 + 1), skill
// position 2 (7 % 5) and cohort position 1 (37 / 25). The grid must not be empty, as its sizes are
// divisors; an index past the end makes at() throw.
GameKey StudyGrid::Game(std::size_t index) const {
  const std::size_t seedCount = Seeds();
  const std::size_t seed = index % seedCount;
  const std::size_t skill = (index / seedCount) % skills.size();
  const std::size_t cohort = index / (seedCount * skills.size());
  return {cohorts.at(cohort), skills.at(skill), static_cast<std::uint32_t>(seed + 1)};
}

std::vector<std::size_t> StudyGrid::Slice(const Shard& shard) const {
  std::vector<std::size_t> games;
  if (shard.count < 1 || shard.index < 1 || shard.index > shard.count) return games;
  const auto step = static_cast<std::size_t>(shard.count);
  // Slice 2/3 of 10 games takes indices 1, 4 and 7.
  for (auto i = static_cast<std::size_t>(shard.index - 1); i < GameCount(); i += step)
    games.push_back(i);
  return games;
}

}  // namespace simulate
