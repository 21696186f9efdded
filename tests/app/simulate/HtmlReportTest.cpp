/*
 * Checks when a result counts as different from an earlier study and what the HTML report draws
 * from a set of cells. Cell builds summaries from a few numbers, and Count measures the report by
 * counting pieces of markup in it. The report is made twice from the same input, first without and
 * then with a previous study, so the comparison's own markup can be told apart.
 */
#include <gtest/gtest.h>

#include "app/simulate/HtmlReport.h"

namespace {

using simulate::CellSummary;

// Attempts must be above zero, as the win rate divides by it. The quartiles lie 2 either side of
// the median, so a length of 20 gives the range 18 to 22.
CellSummary Cell(const std::string& cohort, float skill, int level, int wins, int attempts,
                 double length) {
  CellSummary c;
  c.cohort = cohort;
  c.skill = skill;
  c.level = level;
  c.attempts = attempts;
  c.wins = wins;
  c.winRate = static_cast<double>(wins) / attempts;
  c.winRateInterval = simulate::WilsonInterval(wins, attempts);
  c.lengthMedian = length;
  c.lengthQ1 = length - 2;
  c.lengthQ3 = length + 2;
  return c;
}

size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
    ++n;
  return n;
}

TEST(HtmlReportTest, ADifferenceIsMarkedOnlyOutsideThePreviousInterval) {
  // The interval comes from 50 wins in 100 and the length range is 18 to 22. So 59 wins and a
  // length of 21.5 stay inside, while 62 and 38 wins or lengths of 23 and 17 fall outside.
  const CellSummary before = Cell("Control", 0.5f, 1, 50, 100, 20);  // [0.40, 0.60]
  const struct {
    int wins;
    double length;
    bool winDiffers;
    bool lengthDiffers;
  } cases[] = {
      {50, 20, false, false}, {59, 21.5, false, false}, {62, 20, true, false},
      {38, 20, true, false},  {50, 23, false, true},    {50, 17, false, true},
  };
  for (const auto& c : cases) {
    const CellSummary now = Cell("Control", 0.5f, 1, c.wins, 100, c.length);
    EXPECT_EQ(simulate::WinRateDiffers(now, before), c.winDiffers) << c.wins;
    EXPECT_EQ(simulate::LengthDiffers(now, before), c.lengthDiffers) << c.length;
  }
}

TEST(HtmlReportTest, ChartsLineEachSkillAndSetEachCohortBesideControl) {
  simulate::ReportInput input;
  input.info.grid = {{"Control", "Polish"}, {0.5f, 1}, 2, 2, 1};
  input.info.commandLine = "springshot simulate --cohorts <all>";
  for (const char* cohort : {"Control", "Polish"})
    for (const float skill : {0.5f, 1.0f})
      for (int level = 1; level <= 2; ++level)
        input.cells.push_back(Cell(cohort, skill, level, level, 2, 10.0 * level));
  // The loops give 2 cohorts x 2 skills x 2 levels = 8 cells, with level 1 won once in 2 attempts
  // and level 2 won twice.
  std::string html = simulate::HtmlReport(input);
  // Win rate and length per cohort, ads, win rate and length against Control.
  EXPECT_EQ(Count(html, "<svg class=\"chart\""), 7u);
  EXPECT_EQ(Count(html, "<polyline class=\"series\""), 8u);
  EXPECT_EQ(Count(html, "<rect class=\"series\""), 2u * 2 + 2u * 2 + 2u * 2);
  EXPECT_NE(html.find("--cohorts &lt;all&gt;"), std::string::npos);
  EXPECT_EQ(html.find("Against "), std::string::npos);

  input.previous = input.cells;
  // Cell 0 is Control, skill 0.5, level 1, by the order of the loops. Its length of 10 matches the
  // current one, so only the win rate may be marked.
  input.previous[0] = Cell("Control", 0.5f, 1, 20, 20, 10);  // [0.84, 1]: 1 of 2 now is below
  input.previousName = "last week";
  html = simulate::HtmlReport(input);
  EXPECT_NE(html.find("Against last week"), std::string::npos);
  EXPECT_EQ(Count(html, "<td class=\"differs\">"), 1u);
  // Each of the 8 rows has two judged values, win rate and length, which makes 16, less the one
  // that differs.
  EXPECT_EQ(Count(html, "<td class=\"same\">"), 2u * 8 - 1);
}

}  // namespace
