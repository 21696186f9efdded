/*
 * Turns the records of played games into one row per cohort, skill and level. Summarise first adds
 * every record into per-cell totals and only then divides, so a cell's means and rates cover all
 * its games. WilsonInterval and Quantile do the statistics for each row and can be called by
 * themselves. No state outlives a call.
 */
#include "app/simulate/StudySummary.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace simulate {

// Worked through for 5 wins in 10: centre is 0.5 and half about 0.263, so the interval runs from
// about 0.237 to 0.763.
Interval WilsonInterval(int successes, int trials) {
  if (trials <= 0) return {0, 1};
  constexpr double kZ = 1.959963984540054;
  const double n = trials;
  const double p = successes / n;
  const double z2 = kZ * kZ;
  const double centre = (p + z2 / (2 * n)) / (1 + z2 / n);
  const double half = kZ * std::sqrt(p * (1 - p) / n + z2 / (4 * n * n)) / (1 + z2 / n);
  // At none or all the bound is exact; the formula leaves rounding dust there.
  return {successes <= 0 ? 0.0 : std::max(0.0, centre - half),
          successes >= trials ? 1.0 : std::min(1.0, centre + half)};
}

// Takes its own copy of the values because it sorts them; the caller's order stays as it was.
double Quantile(std::vector<double> values, double q) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  // A fractional position among the sorted values: for 10, 20, 30, 40 and q 0.25 it is 0.75, which
  // gives 10 + 10 * 0.75 = 17.5.
  const double at = std::clamp(q, 0.0, 1.0) * static_cast<double>(values.size() - 1);
  const auto below = static_cast<std::size_t>(std::floor(at));
  // At q = 1 `below` is already the last value, so the index is held there rather than read past
  // the end.
  const std::size_t above = std::min(below + 1, values.size() - 1);
  const double t = at - static_cast<double>(below);
  return values[below] + (values[above] - values[below]) * t;
}

namespace {

// Raw sums of one cell. The lengths are kept one by one because quartiles cannot be had from a
// sum.
struct CellTotals {
  std::size_t firstGame = 0;
  int games = 0;
  int attempts = 0;
  int wins = 0;
  std::vector<double> lengths;
  double throws = 0;
  double goals = 0;
  double score = 0;
  int interstitials = 0;
  int rewarded = 0;
  double sessionSeconds = 0;
};

using CellKey = std::tuple<std::size_t, int>;  // first game of the cohort x skill, level

// 3 ads in 1800 seconds make 6 per hour; no time at all gives 0 instead of a division by zero.
double PerHour(int count, double seconds) {
  return seconds > 0 ? count * 3600.0 / seconds : 0;
}

}  // namespace

std::vector<CellSummary> Summarise(std::vector<GameRecord> records) {
  // Needed before grouping: the first record met of a cohort x skill must be its lowest index.
  std::sort(records.begin(), records.end(),
            [](const GameRecord& a, const GameRecord& b) { return a.index < b.index; });
  // A cohort x skill is named by its first game, so the cells keep the games' order.
  std::map<std::pair<std::string, float>, std::size_t> groupOf;
  std::map<std::size_t, std::vector<double>> firstInterstitials;
  std::map<CellKey, CellTotals> cells;
  for (const GameRecord& record : records) {
    // try_emplace keeps an existing entry, so games 0 and 1 of one cohort x skill both get group
    // 0, and game 2 of another gets group 2.
    const std::size_t group =
        groupOf.try_emplace({record.key.cohort, record.key.skill}, record.index).first->second;
    if (record.firstInterstitial) firstInterstitials[group].push_back(*record.firstInterstitial);
    // Levels of this one game, so that three attempts at a level add three attempts but one game.
    std::map<int, bool> played;
    for (const LevelPlay& play : record.levels) {
      CellTotals& cell = cells[{group, play.level}];
      played[play.level] = true;
      ++cell.attempts;
      cell.wins += play.won ? 1 : 0;
      cell.lengths.push_back(play.seconds);
      cell.throws += play.throws;
      cell.goals += play.goals;
      cell.score += play.score;
    }
    for (const auto& [level, ads] : record.ads) {
      // Ads of a level no attempt of which was completed still count towards its time.
      CellTotals& cell = cells[{group, level}];
      cell.interstitials += ads.interstitials;
      cell.rewarded += ads.rewarded;
      cell.sessionSeconds += ads.sessionSeconds;
    }
    for (const auto& [level, yes] : played)
      if (yes) ++cells[{group, level}].games;
  }
  std::map<std::size_t, GameKey> keyOf;
  for (const GameRecord& record : records)
    keyOf.try_emplace(record.index, record.key);

  std::vector<CellSummary> summary;
  for (auto& [key, cell] : cells) {
    const auto [group, level] = key;
    // A cell made by ads alone has no attempts to divide by, so it gives no row.
    if (cell.attempts == 0) continue;
    const GameKey& game = keyOf.at(group);
    CellSummary row;
    row.cohort = game.cohort;
    row.skill = game.skill;
    row.level = level;
    row.games = cell.games;
    row.attempts = cell.attempts;
    row.wins = cell.wins;
    row.winRate = static_cast<double>(cell.wins) / cell.attempts;
    row.winRateInterval = WilsonInterval(cell.wins, cell.attempts);
    row.lengthMedian = Quantile(cell.lengths, 0.5);
    row.lengthQ1 = Quantile(cell.lengths, 0.25);
    row.lengthQ3 = Quantile(cell.lengths, 0.75);
    row.throws = cell.throws / cell.attempts;
    row.goals = cell.goals / cell.attempts;
    row.score = cell.score / cell.attempts;
    row.interstitialsPerHour = PerHour(cell.interstitials, cell.sessionSeconds);
    row.rewardedPerHour = PerHour(cell.rewarded, cell.sessionSeconds);
    if (const auto found = firstInterstitials.find(group); found != firstInterstitials.end())
      row.firstInterstitial = Quantile(found->second, 0.5);
    summary.push_back(std::move(row));
  }
  return summary;
}

}  // namespace simulate
