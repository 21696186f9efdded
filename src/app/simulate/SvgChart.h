#pragma once
// Small charts drawn as inline SVG text, so that a report opens anywhere with no network.

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace simulate {

struct ChartSeries {
  std::string name;
  std::vector<std::pair<double, double>> points;  // x, y
  std::vector<std::pair<double, double>> band;    // y low, high per point (optional)
  bool dashed = false;
};

struct ChartAxes {
  std::string title;
  std::string xLabel;
  std::string yLabel;
  std::optional<double> yMin;  // from the data when not given
  std::optional<double> yMax;
};

// One line per series; a band is drawn as whiskers at its points.
std::string SvgLineChart(const ChartAxes& axes, const std::vector<ChartSeries>& series);

struct BarGroup {
  std::string label;
  std::vector<double> values;  // one per bar series
};

// Groups of bars side by side; `names` name the bars of each group (the legend).
std::string SvgBarChart(const ChartAxes& axes, const std::vector<std::string>& names,
                        const std::vector<BarGroup>& groups);

// Text for HTML and SVG.
std::string EscapeMarkup(const std::string& text);

}  // namespace simulate
