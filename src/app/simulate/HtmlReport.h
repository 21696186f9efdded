#pragma once
// report.html: the study's charts and tables in one file with its SVG inline and no outside
// resource. A small script marks on the page's body how many charts the browser laid out
// (data-charts-drawn beside data-charts), which a headless browser can read back.

#include <string>
#include <vector>

#include "app/simulate/GameRecord.h"
#include "app/simulate/StudyFiles.h"
#include "app/simulate/StudySummary.h"

namespace simulate {

inline constexpr const char* kReportFile = "report.html";

struct ReportInput {
  StudyInfo info;
  std::vector<CellSummary> cells;
  std::vector<GameRecord> troubled;   // games that crashed, hung or did not finish
  std::vector<CellSummary> previous;  // a previous study, when compared
  std::string previousName;
};

std::string HtmlReport(const ReportInput& input);

// Whether `now` lies outside the previous study's interval for the same cell.
bool WinRateDiffers(const CellSummary& now, const CellSummary& before);
bool LengthDiffers(const CellSummary& now, const CellSummary& before);

}  // namespace simulate
