#pragma once
// The study's numbers per cohort x skill x level, from its games' records.

#include <optional>
#include <string>
#include <vector>

#include "app/simulate/GameRecord.h"

namespace simulate {

struct Interval {
  double low = 0;
  double high = 0;
  bool operator==(const Interval&) const = default;
};

// The Wilson score interval of a share at 95%: sound for small counts and shares near 0 or 1,
// where the normal one leaves [0, 1]. No trials gives [0, 1].
Interval WilsonInterval(int successes, int trials);

// Linear between the order statistics of `values`, q in [0, 1]; 0 for no values.
double Quantile(std::vector<double> values, double q);

struct CellSummary {
  std::string cohort;
  float skill = 0;
  int level = 0;
  int games = 0;  // games that played the level at least once
  int attempts = 0;
  int wins = 0;
  double winRate = 0;
  Interval winRateInterval;
  double lengthMedian = 0;  // game seconds of an attempt
  double lengthQ1 = 0;
  double lengthQ3 = 0;
  double throws = 0;  // means per attempt
  double goals = 0;
  double score = 0;
  double interstitialsPerHour = 0;  // per hour of session time spent on the level
  double rewardedPerHour = 0;
  // Median session seconds of the first interstitial of the cohort x skill's games (the same on
  // each of its levels); none when no game showed one.
  std::optional<double> firstInterstitial;
  bool operator==(const CellSummary&) const = default;
};

// Cells in the order of the games' indices (cohort, skill), then by level. `records` may come in
// any order.
std::vector<CellSummary> Summarise(std::vector<GameRecord> records);

}  // namespace simulate
