#pragma once
// The study's numbers as summary.csv and summary.jsonl: one row per cohort x skill x level. Both
// start with the command line and the build they came from (a "#" line in the CSV, a "study"
// line in the JSON lines).

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/simulate/StudyFiles.h"
#include "app/simulate/StudySummary.h"

namespace simulate {

inline constexpr const char* kSummaryCsv = "summary.csv";
inline constexpr const char* kSummaryJsonLines = "summary.jsonl";

std::string SummaryCsv(const std::vector<CellSummary>& cells, const StudyInfo& info);
std::string SummaryJsonLines(const std::vector<CellSummary>& cells, const StudyInfo& info);
// The cells of a summary.jsonl (a previous study, for comparison); none when it cannot be read.
std::optional<std::vector<CellSummary>> ReadSummaryJsonLines(const std::filesystem::path& file);

}  // namespace simulate
