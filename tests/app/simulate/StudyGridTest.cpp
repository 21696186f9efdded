/*
 * Checks how a study's grid is numbered as games and cut into slices that separate runs can play.
 * A game is one cohort, skill and seed; levels do not multiply the count. The slices of a grid
 * must together hold each game once and differ in size by at most one. The text form of a slice,
 * such as 3/8, is parsed strictly.
 */
#include <gtest/gtest.h>

#include <set>

#include "app/simulate/StudyGrid.h"

namespace {

using simulate::Shard;
using simulate::StudyGrid;

TEST(StudyGridTest, SlicesCoverTheGridExactlyOnce) {
  const struct {
    StudyGrid grid;
    std::vector<int> shardCounts;
  } cases[] = {
      {{{"Control"}, {0.5f}, 1, 1, 1}, {1, 2, 3}},
      {{{"Control", "TwoLanes"}, {0, 0.5f, 1}, 4, 2, 1}, {1, 2, 5, 24, 25, 100}},
      {{{"A", "B", "C"}, {0.3f, 0.7f}, 7, 3, 4}, {1, 4, 6, 7, 41, 42, 43}},
  };
  // The grids hold 1, 2 * 3 * 4 = 24 and 3 * 2 * 7 = 42 games. The counts sit around those sizes,
  // and with more slices than games, such as 100 for 24, some slices are empty.
  for (const auto& c : cases) {
    for (const int count : c.shardCounts) {
      std::vector<int> seen(c.grid.GameCount(), 0);
      std::size_t largest = 0;
      std::size_t smallest = c.grid.GameCount();
      // Slices are numbered from 1, as in the text form.
      for (int i = 1; i <= count; ++i) {
        const auto slice = c.grid.Slice({i, count});
        largest = std::max(largest, slice.size());
        smallest = std::min(smallest, slice.size());
        for (const std::size_t game : slice) {
          // Guards the index on the next line; an expectation would go on and write outside the
          // vector.
          ASSERT_LT(game, seen.size());
          ++seen[game];
        }
      }
      for (std::size_t game = 0; game < seen.size(); ++game)
        EXPECT_EQ(seen[game], 1) << "game " << game << " of " << count << " slices";
      EXPECT_LE(largest - smallest, 1u) << count << " slices are not even";
    }
  }
}

TEST(StudyGridTest, EveryCohortSkillAndSeedIsOneGame) {
  const StudyGrid grid{{"Control", "Polish"}, {0, 0.5f, 1}, 3, 2, 1};
  std::set<std::tuple<std::string, float, std::uint32_t>> games;
  for (std::size_t i = 0; i < grid.GameCount(); ++i) {
    const auto key = grid.Game(i);
    games.insert({key.cohort, key.skill, key.seed});
    EXPECT_GE(key.seed, 1u);
    EXPECT_LE(key.seed, 3u);
  }
  // 2 cohorts x 3 skills x 3 seeds = 18. The set drops repeats, so a smaller size would mean two
  // indices share a game.
  EXPECT_EQ(games.size(), 18u);
  EXPECT_EQ(grid.Game(0), (simulate::GameKey{"Control", 0, 1}));
  EXPECT_EQ(grid.Game(17), (simulate::GameKey{"Polish", 1, 3}));
}

TEST(StudyGridTest, ShardsReadOnlyAsIOfN) {
  const struct {
    const char* text;
    std::optional<Shard> shard;
  } cases[] = {
      {"1/1", Shard{1, 1}},  {"3/8", Shard{3, 8}},  {"8/8", Shard{8, 8}},   {"0/4", std::nullopt},
      {"5/4", std::nullopt}, {"1/0", std::nullopt}, {"-1/4", std::nullopt}, {"1/4x", std::nullopt},
      {"14", std::nullopt},  {"", std::nullopt},    {"/", std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Shard::Parse(c.text), c.shard) << c.text;
}

}  // namespace
