#pragma once
// The program's command line.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct Options {
  static constexpr float kDefaultSkill = 0.7f;

  bool headless = false;
  std::optional<float> autoplaySkill;  // set when the simulated player plays
  std::optional<int> levels;
  std::optional<double> seconds;
  std::filesystem::path dataDir;  // empty: the default data folder (an empty --data-dir is refused)
  std::string cohort;
  std::optional<std::uint32_t> seed;
  std::filesystem::path report;
  std::filesystem::path screenshot;
  std::optional<std::int64_t> screenshotFrame;
  // --describe-every N FILE: the description of every Nth frame, one JSON line each.
  std::optional<std::int64_t> describeEvery;
  std::filesystem::path describeFile;
  std::string language;
  bool development = false;
  // Development panels opened at the start, by their object's name (for screenshots).
  std::vector<std::string> openPanels;
  bool verbose = false;  // info lines on standard error too
  // Window only: frames back to back at a fixed game step, and where their timings go.
  bool uncapped = false;
  std::filesystem::path frameStats;

  // Headless, the simulated player always plays.
  float Skill() const { return autoplaySkill.value_or(kDefaultSkill); }
  bool Autoplay() const { return headless || autoplaySkill.has_value(); }
};

struct ParsedOptions {
  std::optional<Options> options;  // empty when the program should exit at once
  int exitCode = 0;
  std::string output;  // --help text (exit 0) or one line naming what is wrong (exit 2)
};

ParsedOptions ParseOptions(const std::vector<std::string>& arguments);
