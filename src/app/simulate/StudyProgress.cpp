/*
 * Prints how many games and levels are done, with an estimate of the time left. Progress is
 * measured in levels, which move more smoothly than whole games. Show remembers what it last
 * printed, and Done must follow the last bar before other text is written.
 */
#include "app/simulate/StudyProgress.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

namespace simulate {

std::string StudyProgress::TimeLeft(const ProgressCounts& counts) {
  if (counts.levelsDone <= 0 || counts.elapsedSeconds <= 0) return "time left unknown";
  const int left = std::max(0, counts.levels - counts.levelsDone);
  // Assumes the remaining levels take the average time so far: 30 of 80 levels in 120 s is 4 s
  // each, so 50 more give 200 s, "about 3 min 20 s left".
  const auto seconds = static_cast<long>(
      std::lround(counts.elapsedSeconds / counts.levelsDone * static_cast<double>(left)));
  if (seconds >= 3600)
    return fmt::format("about {} h {} min left", seconds / 3600, seconds % 3600 / 60);
  if (seconds >= 60) return fmt::format("about {} min {} s left", seconds / 60, seconds % 60);
  return fmt::format("about {} s left", seconds);
}

std::string StudyProgress::Describe(const ProgressCounts& counts) {
  return fmt::format("{}/{} games, {}/{} levels, {}", counts.gamesDone, counts.games,
                     counts.levelsDone, counts.levels, TimeLeft(counts));
}

void StudyProgress::Show(const ProgressCounts& counts) {
  if (!terminal_) {
    // The remembered count starts at -1, so the first call prints even with no game finished.
    if (counts.gamesDone == shownGames_) return;
    shownGames_ = counts.gamesDone;
    std::fprintf(out_, "simulate: %s\n", Describe(counts).c_str());
    std::fflush(out_);
    return;
  }
  constexpr int kWidth = 30;
  const double done =
      counts.levels > 0
          ? std::clamp(static_cast<double>(counts.levelsDone) / counts.levels, 0.0, 1.0)
          : 0.0;
  // Rounded down: 30 of 80 levels fill 11 of the 30 places.
  const auto filled = static_cast<int>(done * kWidth);
  const std::string bar = std::string(static_cast<std::size_t>(filled), '#') +
                          std::string(static_cast<std::size_t>(kWidth - filled), '.');
  // Cleared to the end of the line: a shorter estimate leaves nothing of a longer one.
  std::fprintf(out_, "\r[%s] %s\033[K", bar.c_str(), Describe(counts).c_str());
  std::fflush(out_);
  barShown_ = true;
}

void StudyProgress::Done() {
  // A second call prints nothing until Show has drawn a new bar.
  if (terminal_ && barShown_) std::fprintf(out_, "\n");
  barShown_ = false;
}

}  // namespace simulate
