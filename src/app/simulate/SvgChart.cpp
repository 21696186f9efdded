/*
 * Builds line and bar charts as SVG text. Each chart finds the range of its data, makes scales
 * that map values to pixels, draws its marks with them, and hands marks and tick labels to Frame,
 * which adds title, axes and grid. Marks and legend both pick colours by a series' position, so
 * the two must list the series in the same order. Names, labels and titles are escaped where they
 * enter the markup.
 */
#include "app/simulate/SvgChart.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

namespace simulate {

namespace {

// In pixels. The margins leave a plot area from x 56 to 410 and from y 30 to 256.
constexpr double kWidth = 560;
constexpr double kHeight = 300;
constexpr double kLeft = 56;
constexpr double kRight = 150;  // room for the legend
constexpr double kTop = 30;
constexpr double kBottom = 44;
constexpr double kBarLabels = 70;  // below a bar chart, for its groups' slanted names

constexpr const char* kPalette[] = {"#1f77b4", "#d62728", "#2ca02c", "#ff7f0e", "#9467bd",
                                    "#8c564b", "#e377c2", "#7f7f7f", "#bcbd22", "#17becf"};

// Colours repeat after the tenth: series 10 looks like series 0.
const char* Colour(std::size_t i) {
  return kPalette[i % std::size(kPalette)];
}

// Linear map from values to pixels. `from` may be larger than `to`, which is how values grow
// upwards: with 0 to 4 over 256 to 30, value 1 lands at 199.5. An empty range maps to the middle
// instead of dividing by zero.
struct Scale {
  double min = 0;
  double max = 1;
  double from = 0;  // pixels
  double to = 1;
  double operator()(double v) const {
    return max > min ? from + (v - min) / (max - min) * (to - from) : (from + to) / 2;
  }
};

// Three significant digits, so 1000 is shown as 1e+03.
std::string Tick(double v) {
  return fmt::format("{:.3g}", v);
}

// `body` and `xTicks` go in as they are and must already be markup. `extraHeight` only lengthens
// the canvas and moves the x label down; the axes stay at kHeight, where the scales expect them.
std::string Frame(const ChartAxes& axes, const Scale& y, const std::string& body,
                  const std::string& xTicks, double extraHeight = 0) {
  const double height = kHeight + extraHeight;
  std::string svg = fmt::format(
      R"(<svg class="chart" xmlns="http://www.w3.org/2000/svg" width="{0}" height="{1}" viewBox="0 0 {0} {1}">)"
      "\n",
      kWidth, height);
  svg += fmt::format(R"(<text x="{}" y="18" font-size="14" font-weight="bold">{}</text>)"
                     "\n",
                     kLeft, EscapeMarkup(axes.title));
  const double plotRight = kWidth - kRight;
  svg += fmt::format(
      R"(<line x1="{0}" y1="{1}" x2="{0}" y2="{2}" stroke="#333"/><line x1="{0}" y1="{2}" x2="{3}" y2="{2}" stroke="#333"/>)"
      "\n",
      kLeft, kTop, kHeight - kBottom, plotRight);
  // Five grid lines make four steps, the same four that ValueScale rounds, so the labels come out
  // round unless a limit was given.
  for (int i = 0; i <= 4; ++i) {
    const double v = y.min + (y.max - y.min) * i / 4.0;
    svg += fmt::format(
        R"(<line x1="{0}" y1="{1:.1f}" x2="{2}" y2="{1:.1f}" stroke="#ddd"/><text x="{3}" y="{4:.1f}" font-size="11" text-anchor="end">{5}</text>)"
        "\n",
        kLeft, y(v), plotRight, kLeft - 4, y(v) + 4, Tick(v));
  }
  svg += xTicks;
  svg += fmt::format(R"(<text x="{}" y="{}" font-size="12" text-anchor="middle">{}</text>)"
                     "\n",
                     (kLeft + plotRight) / 2, height - 8, EscapeMarkup(axes.xLabel));
  svg += fmt::format(
      R"~(<text x="14" y="{0}" font-size="12" text-anchor="middle" transform="rotate(-90 14 {0})">{1}</text>)~"
      "\n",
      (kTop + kHeight - kBottom) / 2, EscapeMarkup(axes.yLabel));
  // SVG paints in document order, so the marks come last to lie over the grid.
  return svg + body + "</svg>\n";
}

// `dashed` is indexed alongside `names` and must be at least as long.
std::string Legend(const std::vector<std::string>& names, const std::vector<bool>& dashed) {
  std::string svg;
  for (std::size_t i = 0; i < names.size(); ++i) {
    const double y = kTop + 16.0 * static_cast<double>(i);
    svg += fmt::format(
        R"(<line x1="{0}" y1="{1}" x2="{2}" y2="{1}" stroke="{3}" stroke-width="3"{4}/><text x="{5}" y="{6}" font-size="11">{7}</text>)"
        "\n",
        kWidth - kRight + 10, y, kWidth - kRight + 30, Colour(i),
        dashed[i] ? R"( stroke-dasharray="5 3")" : "", kWidth - kRight + 34, y + 4,
        EscapeMarkup(names[i]));
  }
  return svg;
}

// 1, 2, 2.5 or 5 times a power of ten, at least `step`: ticks a person reads at a glance.
double RoundStep(double step) {
  // `step` must be above 0 for the logarithm. For 0.3 the power is 0.1; 0.1, 0.2 and 0.25 fall
  // short, so the result is 0.5.
  const double power = std::pow(10.0, std::floor(std::log10(step)));
  for (const double m : {1.0, 2.0, 2.5, 5.0})
    if (m * power >= step) return m * power;
  // Nothing up to 5 was enough: a step of 7 becomes 10.
  return 10 * power;
}

Scale ValueScale(const ChartAxes& axes, double low, double high) {
  // The axis includes 0 unless yMin is given. Pixels run from bottom to top because SVG's y grows
  // downwards.
  Scale y{axes.yMin.value_or(std::min(0.0, low)), axes.yMax.value_or(high), kHeight - kBottom,
          kTop};
  // Flat data still needs a height, and RoundStep below needs a positive step.
  if (!(y.max > y.min)) y.max = y.min + 1;
  // A range of 0 to 37 has steps of 9.25, rounded to 10, so the axis ends at 40. A given yMax is
  // kept exactly.
  if (!axes.yMax) y.max = y.min + 4 * RoundStep((y.max - y.min) / 4);
  return y;
}

}  // namespace

// Escapes what matters in element text and double-quoted attributes; apostrophes pass unchanged,
// so the result does not suit single-quoted ones.
std::string EscapeMarkup(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '&':
        out += "&amp;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::string SvgLineChart(const ChartAxes& axes, const std::vector<ChartSeries>& series) {
  double xMin = 0;
  double xMax = 0;
  double yLow = 0;
  double yHigh = 0;
  // The first point sets the ranges; starting from the zeros above would stretch the x axis to 0
  // for data that begins at 20.
  bool any = false;
  for (const ChartSeries& s : series) {
    for (std::size_t i = 0; i < s.points.size(); ++i) {
      const auto [x, v] = s.points[i];
      double low = v;
      double high = v;
      // A band may be shorter than the points. Its ends count towards the range so that the
      // whiskers fit an axis taken from the data.
      if (i < s.band.size()) {
        low = std::min(low, s.band[i].first);
        high = std::max(high, s.band[i].second);
      }
      xMin = any ? std::min(xMin, x) : x;
      xMax = any ? std::max(xMax, x) : x;
      yLow = any ? std::min(yLow, low) : low;
      yHigh = any ? std::max(yHigh, high) : high;
      any = true;
    }
  }
  const Scale y = ValueScale(axes, yLow, yHigh);
  const Scale x{xMin, xMax, kLeft + 10, kWidth - kRight - 10};
  std::string ticks;
  // Whole steps of at least 1, few enough for the labels to fit: x from 1 to 25 gives 2.4, rounded
  // up to 3, so 1, 4, 7 and on to 25.
  const double step = std::max(1.0, std::ceil((xMax - xMin) / 10));
  // With no points there are no ticks; the small margin keeps the last one when adding steps
  // overshoots slightly.
  for (double v = xMin; any && v <= xMax + 1e-9; v += step) {
    ticks += fmt::format(R"(<text x="{:.1f}" y="{}" font-size="11" text-anchor="middle">{}</text>)"
                         "\n",
                         x(v), kHeight - kBottom + 14, Tick(v));
  }
  std::string body;
  std::vector<std::string> names;
  std::vector<bool> dashed;
  for (std::size_t i = 0; i < series.size(); ++i) {
    const ChartSeries& s = series[i];
    names.push_back(s.name);
    dashed.push_back(s.dashed);
    std::string points;
    for (const auto& [px, py] : s.points)
      points += fmt::format("{:.1f},{:.1f} ", x(px), y(py));
    // Points are joined in the order given, not sorted by x.
    body += fmt::format(
        R"(<polyline class="series" fill="none" stroke="{}" stroke-width="2"{} points="{}"/>)"
        "\n",
        Colour(i), s.dashed ? R"( stroke-dasharray="5 3")" : "", points);
    for (std::size_t j = 0; j < s.points.size(); ++j) {
      const double px = x(s.points[j].first);
      body += fmt::format(R"(<circle cx="{:.1f}" cy="{:.1f}" r="3" fill="{}"/>)", px,
                          y(s.points[j].second), Colour(i));
      if (j < s.band.size()) {
        body += fmt::format(
            R"(<line x1="{0:.1f}" y1="{1:.1f}" x2="{0:.1f}" y2="{2:.1f}" stroke="{3}" stroke-opacity="0.5"/>)",
            px, y(s.band[j].first), y(s.band[j].second), Colour(i));
      }
    }
    body += "\n";
  }
  return Frame(axes, y, body + Legend(names, dashed), ticks);
}

std::string SvgBarChart(const ChartAxes& axes, const std::vector<std::string>& names,
                        const std::vector<BarGroup>& groups) {
  double high = 0;
  for (const BarGroup& g : groups)
    for (double v : g.values)
      high = std::max(high, v);
  // With no bar above 0 the axis runs to 1, so it still has a range.
  const Scale y = ValueScale(axes, 0, high > 0 ? high : 1);
  const double plotWidth = kWidth - kRight - kLeft - 10;
  const double groupWidth =
      groups.empty() ? plotWidth : plotWidth / static_cast<double>(groups.size());
  // Bars share 80% of their group's width. Four groups over 344 pixels get 86 each; two bars then
  // take 34.4 each, with 8.6 free on either side. The width comes from `names`, so a group should
  // hold no more values than there are names.
  const double barWidth =
      groupWidth * 0.8 / static_cast<double>(std::max<std::size_t>(1, names.size()));
  std::string body;
  std::string ticks;
  for (std::size_t g = 0; g < groups.size(); ++g) {
    const double left = kLeft + 5 + groupWidth * static_cast<double>(g) + groupWidth * 0.1;
    for (std::size_t b = 0; b < groups[g].values.size(); ++b) {
      const double v = groups[g].values[b];
      // A rect starts at its top edge, so it begins at the value and reaches down to the axis
      // minimum. Values below that minimum get height 0, as a negative height is invalid.
      body += fmt::format(
          R"(<rect class="series" x="{:.1f}" y="{:.1f}" width="{:.1f}" height="{:.1f}" fill="{}"><title>{}: {}</title></rect>)"
          "\n",
          left + barWidth * static_cast<double>(b), y(v), std::max(barWidth - 1, 1.0),
          std::max(y(y.min) - y(v), 0.0), Colour(b), EscapeMarkup(groups[g].label), Tick(v));
    }
    // `left` already skips the 10% margin; another 40% reaches the middle of the group.
    const double centre = left + groupWidth * 0.4;
    // Anchored at its end and turned about that point, the name finishes under its group and runs
    // down to the left, into the extra height passed to Frame.
    ticks += fmt::format(
        R"~(<text x="{0:.1f}" y="{1}" font-size="10" text-anchor="end" transform="rotate(-50 {0:.1f} {1})">{2}</text>)~"
        "\n",
        centre, kHeight - kBottom + 12, EscapeMarkup(groups[g].label));
  }
  return Frame(axes, y, body + Legend(names, std::vector<bool>(names.size(), false)), ticks,
               kBarLabels);
}

}  // namespace simulate
