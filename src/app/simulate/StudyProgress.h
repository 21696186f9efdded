#pragma once
// How far a study has come, for the person who started it: a bar redrawn in place on a terminal,
// a plain line per finished game otherwise (a log, a batch job's output).

#include <chrono>
#include <cstdio>
#include <string>

namespace simulate {

struct ProgressCounts {
  int gamesDone = 0;
  int games = 0;
  int levelsDone = 0;
  int levels = 0;
  double elapsedSeconds = 0;
};

class StudyProgress {
 public:
  StudyProgress(std::FILE* out, bool terminal) : out_(out), terminal_(terminal) {}

  // Called often; a terminal's bar is redrawn, plain output gets a line only when a game ends.
  void Show(const ProgressCounts& counts);
  // Ends the bar's line.
  void Done();

  // "12/40 games, 30/80 levels, about 1 min 20 s left"
  static std::string Describe(const ProgressCounts& counts);
  // The estimate from the levels done so far; none before the first one.
  static std::string TimeLeft(const ProgressCounts& counts);

 private:
  std::FILE* out_;
  bool terminal_;
  int shownGames_ = -1;
  bool barShown_ = false;
};

}  // namespace simulate
