/*
 * Checks the statistics behind the study's tables: the interval around a win rate, quantiles, and
 * the summary of game records into one cell for each cohort, skill and level. Game builds records
 * by hand with small numbers, so the expected values can be worked out on paper. Summarise must
 * also give equal cells whatever order the records come in.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "app/simulate/StudySummary.h"

namespace {

using simulate::GameRecord;
using simulate::LevelPlay;

// With no trials nothing is known, so the interval is the whole range from 0 to 1. The ends stay
// within that range even when all or none are won.
TEST(StudySummaryTest, WilsonIntervalMatchesTheFormula) {
  const struct {
    int wins;
    int trials;
    double low;
    double high;
  } cases[] = {
      {0, 0, 0, 1},
      {0, 10, 0, 0.27753},
      {10, 10, 0.72247, 1},
      {5, 10, 0.23659, 0.76341},
      {1, 2, 0.09453, 0.90547},
  };
  for (const auto& c : cases) {
    const auto interval = simulate::WilsonInterval(c.wins, c.trials);
    EXPECT_NEAR(interval.low, c.low, 1e-4) << c.wins << "/" << c.trials;
    EXPECT_NEAR(interval.high, c.high, 1e-4) << c.wins << "/" << c.trials;
  }
}

TEST(StudySummaryTest, QuantilesInterpolateBetweenOrderStatistics) {
  // An empty list gives 0. Otherwise the values are sorted and the position is q * (n - 1): for
  // four values and 0.5 that is 1.5, halfway between 2 and 3.
  EXPECT_EQ(simulate::Quantile({}, 0.5), 0);
  EXPECT_EQ(simulate::Quantile({7}, 0.25), 7);
  EXPECT_EQ(simulate::Quantile({4, 1, 3, 2}, 0.5), 2.5);
  EXPECT_EQ(simulate::Quantile({4, 1, 3, 2, 5}, 0.25), 2);
  EXPECT_EQ(simulate::Quantile({10, 20}, 0.75), 17.5);
  EXPECT_EQ(simulate::Quantile({10, 20}, 1), 20);
}

// The seed is the index plus one, which gives each record a key of its own.
GameRecord Game(std::size_t index, const std::string& cohort, float skill,
                std::vector<LevelPlay> levels) {
  GameRecord record;
  record.index = index;
  record.key = {cohort, skill, static_cast<std::uint32_t>(index + 1)};
  record.levels = std::move(levels);
  return record;
}

TEST(StudySummaryTest, CellsCountAttemptsOfEachLevelAndAdsPerSessionHour) {
  // Two games of one cohort x skill; the second loses level 1 once before winning it.
  std::vector<GameRecord> records = {
      Game(0, "Control", 0.5f, {{1, true, 60, 10, 4, 2}, {2, true, 120, 20, 6, 2}}),
      Game(1, "Control", 0.5f, {{1, false, 0, 30, 8, 0}, {1, true, 40, 14, 5, 2}}),
      Game(2, "Polish", 0.5f, {{1, true, 80, 12, 3, 3}}),
  };
  // The fields are interstitials, rewarded videos and seconds, under the level as key.
  records[0].ads[1] = {0, 1, 900};
  records[0].ads[2] = {2, 0, 1800};
  records[0].firstInterstitial = 100;
  records[1].ads[1] = {1, 0, 900};
  records[1].firstInterstitial = 300;

  const auto cells = simulate::Summarise(records);
  ASSERT_EQ(cells.size(), 3u);
  const auto& level1 = cells[0];
  EXPECT_EQ(std::tie(level1.cohort, level1.level, level1.games, level1.attempts, level1.wins),
            std::make_tuple(std::string("Control"), 1, 2, 3, 2));
  EXPECT_NEAR(level1.winRate, 2.0 / 3.0, 1e-9);
  EXPECT_EQ(level1.winRateInterval, simulate::WilsonInterval(2, 3));
  // Level 1 was played for 10, 30 and 14 seconds, sorted 10, 14, 30. The quartiles lie at
  // positions 0.5 and 1.5: 12 and 22. Lost attempts count as well.
  EXPECT_EQ(level1.lengthMedian, 14);
  EXPECT_EQ(level1.lengthQ1, 12);
  EXPECT_EQ(level1.lengthQ3, 22);
  // Means are per attempt: 4 + 8 + 5 = 17 throws and 60 + 0 + 40 = 100 points over 3 attempts.
  EXPECT_NEAR(level1.throws, 17.0 / 3, 1e-9);
  EXPECT_NEAR(level1.score, 100.0 / 3, 1e-9);
  // One interstitial and one rewarded video in half an hour of level 1.
  EXPECT_EQ(level1.interstitialsPerHour, 2);
  EXPECT_EQ(level1.rewardedPerHour, 2);
  // Halfway between the 100 and 300 of the two games.
  EXPECT_EQ(level1.firstInterstitial, 200);
  EXPECT_EQ(cells[1].level, 2);
  // 2 interstitials in 1800 seconds, which is half an hour, make 4 an hour.
  EXPECT_EQ(cells[1].interstitialsPerHour, 4);
  EXPECT_EQ(cells[2].cohort, "Polish");
  // No Polish game showed an interstitial, so the time is empty and not zero.
  EXPECT_FALSE(cells[2].firstInterstitial);

  // The order the games finished in does not matter.
  std::mt19937 shuffle(7);
  for (int i = 0; i < 5; ++i) {
    std::shuffle(records.begin(), records.end(), shuffle);
    // The comparison is exact, so even rounding in the sums must not depend on the order.
    EXPECT_EQ(simulate::Summarise(records), cells);
  }
}

}  // namespace
