/*
 * Builds the study page as one HTML string: the setup, the games that did not finish, charts for
 * each cohort, ads and cohorts side by side, an optional comparison with an earlier study, and the
 * full table. The figures come from summary cells of cohort, skill and level. SkillLines regroups
 * them into one line per skill for the line charts, and TotalsByCohort sums them up for the bar
 * charts. WinRateDiffers and LengthDiffers decide which differences the comparison marks.
 */
#include "app/simulate/HtmlReport.h"

#include <map>
#include <tuple>

#include <fmt/format.h>

#include "app/simulate/SvgChart.h"

namespace simulate {

namespace {

// Keeps the order in which cohorts first appear, not an alphabetical one; charts and bar groups
// follow it.
std::vector<std::string> CohortsOf(const std::vector<CellSummary>& cells) {
  std::vector<std::string> cohorts;
  for (const CellSummary& c : cells)
    if (std::find(cohorts.begin(), cohorts.end(), c.cohort) == cohorts.end())
      cohorts.push_back(c.cohort);
  return cohorts;
}

std::string SkillName(float skill) {
  return fmt::format("skill {:g}", skill);
}

// One series per skill of a cohort: `value` of each level's cell.
template <typename Value, typename Band>
std::vector<ChartSeries> SkillLines(const std::vector<CellSummary>& cells,
                                    const std::string& cohort, Value value, Band band, bool dashed,
                                    const std::string& suffix) {
  std::vector<ChartSeries> series;
  // Maps a skill to its place in the series list. An index stays valid when the list grows and
  // moves its elements, where a pointer would not.
  std::map<float, std::size_t> at;
  for (const CellSummary& c : cells) {
    if (c.cohort != cohort) continue;
    auto [it, added] = at.try_emplace(c.skill, series.size());
    if (added) series.push_back({SkillName(c.skill) + suffix, {}, {}, dashed});
    ChartSeries& s = series[it->second];
    // Point and band are pushed together, so entry i of one belongs to entry i of the other.
    // Points keep the order of the cells; nothing is sorted here.
    s.points.emplace_back(c.level, value(c));
    s.band.push_back(band(c));
  }
  return series;
}

struct CohortTotals {
  int attempts = 0;
  int wins = 0;
  double lengthSum = 0;
  double interstitialsSum = 0;
  double rewardedSum = 0;
};

std::map<std::string, CohortTotals> TotalsByCohort(const std::vector<CellSummary>& cells) {
  std::map<std::string, CohortTotals> totals;
  for (const CellSummary& c : cells) {
    CohortTotals& t = totals[c.cohort];
    t.attempts += c.attempts;
    t.wins += c.wins;
    // Rates and medians are weighted by attempts, to be divided by the cohort's attempts later.
    // Medians of 20 s over 30 attempts and 40 s over 10 give (600 + 400) / 40 = 25 s, which is a
    // weighted mean of medians and not the median of all attempts.
    t.lengthSum += c.lengthMedian * c.attempts;
    t.interstitialsSum += c.interstitialsPerHour * c.attempts;
    t.rewardedSum += c.rewardedPerHour * c.attempts;
  }
  return totals;
}

std::string Percent(double share) {
  // Takes a share from 0 to 1: 0.123 becomes "12.3%".
  return fmt::format("{:.1f}%", share * 100);
}

std::string CellTable(const std::vector<CellSummary>& cells) {
  std::string html =
      "<table><tr><th>cohort</th><th>skill</th><th>level</th><th>attempts</th><th>wins</th>"
      "<th>win rate [95%]</th><th>length median [q1, q3] s</th><th>throws</th><th>goals</th>"
      "<th>score</th><th>interstitials/h</th><th>rewarded/h</th><th>first interstitial s</th>"
      "</tr>\n";
  for (const CellSummary& c : cells) {
    // The values must stay in the order of the header cells above. The cohort is free text and is
    // escaped; the other values are numbers, or a dash where the cell has no first interstitial.
    html += fmt::format(
        "<tr><td>{}</td><td>{:g}</td><td>{}</td><td>{}</td><td>{}</td><td>{} [{}, {}]</td>"
        "<td>{:.1f} [{:.1f}, {:.1f}]</td><td>{:.1f}</td><td>{:.1f}</td><td>{:.0f}</td>"
        "<td>{:.1f}</td><td>{:.1f}</td><td>{}</td></tr>\n",
        EscapeMarkup(c.cohort), c.skill, c.level, c.attempts, c.wins, Percent(c.winRate),
        Percent(c.winRateInterval.low), Percent(c.winRateInterval.high), c.lengthMedian, c.lengthQ1,
        c.lengthQ3, c.throws, c.goals, c.score, c.interstitialsPerHour, c.rewardedPerHour,
        c.firstInterstitial ? fmt::format("{:.0f}", *c.firstInterstitial) : "-");
  }
  return html + "</table>\n";
}

std::string CompareSection(const ReportInput& input) {
  std::map<std::tuple<std::string, float, int>, const CellSummary*> before;
  // The pointers refer into input.previous, which outlives the map. Skills are matched as exact
  // floats, and if two cells share a key the later one wins.
  for (const CellSummary& c : input.previous)
    before[{c.cohort, c.skill, c.level}] = &c;
  std::string html = fmt::format("<h2>Against {}</h2>\n", EscapeMarkup(input.previousName));
  html +=
      "<p>A difference is marked <span class=\"differs\">so</span> where the new win rate lies "
      "outside the previous study's 95% interval, or the new median length outside its "
      "quartiles.</p>\n";
  // Goes by the new study's cohorts, so a cohort found only in the previous study gets no chart.
  for (const std::string& cohort : CohortsOf(input.cells)) {
    auto lines = SkillLines(
        input.cells, cohort, [](const CellSummary& c) { return c.winRate; },
        [](const CellSummary& c) {
          return std::pair{c.winRateInterval.low, c.winRateInterval.high};
        },
        false, "");
    // SkillLines wants a band for every point, so zeros stand in until the bands are cleared
    // below. The dashes and the suffix tell the old lines from the new ones of the same skill.
    auto old = SkillLines(
        input.previous, cohort, [](const CellSummary& c) { return c.winRate; },
        [](const CellSummary&) {
          return std::pair{0.0, 0.0};
        },
        true, " before");
    // Left in place, the zeros would be handed to the chart as real intervals.
    for (ChartSeries& s : old)
      s.band.clear();
    lines.insert(lines.end(), old.begin(), old.end());
    html +=
        SvgLineChart({cohort + ": win rate, now and before", "level", "win rate", 0.0, 1.0}, lines);
  }
  html +=
      "<table><tr><th>cohort</th><th>skill</th><th>level</th><th>win rate before</th>"
      "<th>now</th><th>difference</th><th>length before s</th><th>now</th><th>difference</th>"
      "</tr>\n";
  for (const CellSummary& c : input.cells) {
    const auto found = before.find({c.cohort, c.skill, c.level});
    // Only cells found in both studies can be compared; a new cell without a counterpart still
    // appears in the full table.
    if (found == before.end()) continue;
    const CellSummary& b = *found->second;
    // The win rate difference is in percentage points, not relative: from 50% to 55% is +5.0 pt.
    // Differences are new minus old, so a plus sign means a higher win rate or a longer level now.
    html += fmt::format(
        "<tr><td>{}</td><td>{:g}</td><td>{}</td><td>{} [{}, {}]</td><td>{}</td>"
        "<td class=\"{}\">{:+.1f} pt</td><td>{:.1f}</td><td>{:.1f}</td><td class=\"{}\">{:+.1f}"
        "</td></tr>\n",
        EscapeMarkup(c.cohort), c.skill, c.level, Percent(b.winRate),
        Percent(b.winRateInterval.low), Percent(b.winRateInterval.high), Percent(c.winRate),
        WinRateDiffers(c, b) ? "differs" : "same", (c.winRate - b.winRate) * 100, b.lengthMedian,
        c.lengthMedian, LengthDiffers(c, b) ? "differs" : "same", c.lengthMedian - b.lengthMedian);
  }
  return html + "</table>\n";
}

// The class names differs and charts are also written out in the markup built in this file, so
// they have to be renamed together.
constexpr const char* kStyle =
    "body{font-family:sans-serif;margin:20px;color:#222}table{border-collapse:collapse;"
    "font-size:12px;margin:10px 0}td,th{border:1px solid #ccc;padding:2px 6px;text-align:right}"
    "td:first-child{text-align:left}.differs{background:#fdd;font-weight:bold}"
    ".charts{display:flex;flex-wrap:wrap;gap:10px}code{font-size:12px}";

// Counts the charts the browser laid out with something drawn in them.
constexpr const char* kDrawnCheck =
    "<script>window.addEventListener('load',function(){var n=0,all=document.querySelectorAll("
    "'svg.chart');all.forEach(function(s){var b=s.getBBox();if(b.width>0&&b.height>0&&"
    "s.querySelector('.series'))n++;});document.body.setAttribute('data-charts',all.length);"
    "document.body.setAttribute('data-charts-drawn',n);});</script>\n";

}  // namespace

bool WinRateDiffers(const CellSummary& now, const CellSummary& before) {
  return now.winRate < before.winRateInterval.low || now.winRate > before.winRateInterval.high;
}

// Uses the quartiles in the same way: against 18 to 30 s, a median of 30 s is the same and 31 s
// differs.
bool LengthDiffers(const CellSummary& now, const CellSummary& before) {
  return now.lengthMedian < before.lengthQ1 || now.lengthMedian > before.lengthQ3;
}

std::string HtmlReport(const ReportInput& input) {
  const StudyGrid& grid = input.info.grid;
  // The style sheet goes in as an argument because its braces would be taken for replacement
  // fields in the format string. The command line and build are free text, hence the escaping.
  std::string html = fmt::format(
      "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>springshot study</title>"
      "<style>{}</style></head>\n<body>\n<h1>Springshot study</h1>\n"
      "<p><code>{}</code><br>build: <code>{}</code></p>\n"
      "<p>{} cohorts x {} skills x {} seeds, {} levels per game from level {}.</p>\n",
      kStyle, EscapeMarkup(input.info.commandLine), EscapeMarkup(input.info.build),
      grid.cohorts.size(), grid.skills.size(), grid.seeds, grid.levels, grid.fromLevel);
  // The section is left out altogether when there is nothing to list.
  if (!input.troubled.empty()) {
    html +=
        "<h2>Games that did not finish</h2>\n<table><tr><th>cohort</th><th>skill</th>"
        "<th>seed</th><th>end</th><th>levels played</th></tr>\n";
    for (const GameRecord& r : input.troubled) {
      html += fmt::format("<tr><td>{}</td><td>{:g}</td><td>{}</td><td>{}</td><td>{}</td></tr>\n",
                          EscapeMarkup(r.key.cohort), r.key.skill, r.key.seed,
                          EscapeMarkup(r.detail), r.levels.size());
    }
    html += "</table>\n";
  }
  const std::vector<std::string> cohorts = CohortsOf(input.cells);
  html += "<h2>Win rate and level length</h2>\n<div class=\"charts\">\n";
  for (const std::string& cohort : cohorts) {
    html += SvgLineChart({cohort + ": win rate (95% interval)", "level", "win rate", 0.0, 1.0},
                         SkillLines(
                             input.cells, cohort, [](const CellSummary& c) { return c.winRate; },
                             [](const CellSummary& c) {
                               return std::pair{c.winRateInterval.low, c.winRateInterval.high};
                             },
                             false, ""));
    html += SvgLineChart(
        {cohort + ": level length (median, quartiles)", "level", "game seconds", 0.0, {}},
        SkillLines(
            input.cells, cohort, [](const CellSummary& c) { return c.lengthMedian; },
            [](const CellSummary& c) {
              return std::pair{c.lengthQ1, c.lengthQ3};
            },
            false, ""));
  }
  html += "</div>\n";

  const auto totals = TotalsByCohort(input.cells);
  std::vector<BarGroup> ads;
  std::vector<BarGroup> wins;
  std::vector<BarGroup> lengths;
  const std::string control = "Control";
  const auto controlTotals = totals.find(control);
  for (const std::string& cohort : cohorts) {
    // Cannot throw: the cohort names and the totals come from the same cells.
    const CohortTotals& t = totals.at(cohort);
    // A cohort without attempts is divided by 1 and shows zeros instead of a division by zero.
    // Being a double, n also keeps wins / n from being an integer division.
    const double n = t.attempts > 0 ? t.attempts : 1;
    ads.push_back({cohort, {t.interstitialsSum / n, t.rewardedSum / n}});
    std::vector<double> rate = {t.wins / n};
    std::vector<double> length = {t.lengthSum / n};
    // The second bar repeats the control's value in every group, the control's own included, where
    // both bars are equal.
    if (controlTotals != totals.end()) {
      const CohortTotals& c = controlTotals->second;
      const double cn = c.attempts > 0 ? c.attempts : 1;
      rate.push_back(c.wins / cn);
      length.push_back(c.lengthSum / cn);
    }
    wins.push_back({cohort, rate});
    lengths.push_back({cohort, length});
  }
  html += "<h2>Ads and cohorts</h2>\n<div class=\"charts\">\n";
  html += SvgBarChart({"Ads per session hour, by cohort", "", "ads per hour", 0.0, {}},
                      {"interstitials", "rewarded videos"}, ads);
  // The legend needs as many names as each group has bars: two when the control was played,
  // otherwise one.
  const std::vector<std::string> againstControl = controlTotals != totals.end()
                                                      ? std::vector<std::string>{"cohort", control}
                                                      : std::vector<std::string>{"cohort"};
  html += SvgBarChart({"Win rate, each cohort beside " + control, "", "win rate", 0.0, 1.0},
                      againstControl, wins);
  html += SvgBarChart({"Level length, each cohort beside " + control, "", "game seconds", 0.0, {}},
                      againstControl, lengths);
  html += "</div>\n";
  // Without cells from an earlier study there is nothing to compare, and the section is skipped.
  if (!input.previous.empty()) html += CompareSection(input);
  html += "<h2>Every cohort x skill x level</h2>\n" + CellTable(input.cells);
  // Appended as it is, outside any format string, since the script is full of braces. It waits for
  // the load event, so the charts are laid out before it measures them.
  html += kDrawnCheck;
  return html + "</body></html>\n";
}

}  // namespace simulate
