#pragma once
// The --report file: one JSON line per completed level, written and flushed when the level is
// completed (after its win or lose screen), once the completion has stored the level's values:
//
//   {"level":3,"result":"won","score":120,"bestScore":150,"coins":9,"seconds":41.2,"throws":14,
//    "goals":5,"decidedBy":"cups","cohort":"Polish"}
//
// "level" is the level won or lost. "score" and "bestScore" are the ones the level completes
// with, just before the level controller's reset on a loss: a ball still in flight at the result
// scores after it, and the line then agrees with the stored best score. "coins" is the stored
// coin balance when the line is written. "seconds" is the game
// time from the start of the level to its result; "throws" and "goals" are the user's player's
// in that time; "decidedBy" names the finish or duel that decided the level (see LevelDecider.h);
// "cohort" is the player's cohort when the line is written. A level completed
// without a result (a cohort change or a restart during play) writes no line.
//
// Listens to the level manager and the score while enabled (they must exist by then). The same
// lines can be written for a person to read instead (Format::Text):
//
//   level 3: won in 41.2 s, score 120 (best 150), 5 goals from 14 throws, decided by cups

#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/LevelEvent.h"
#include "platform/scene/Component.h"
#include "platform/scene/Event.h"
#include "platform/scene/Routine.h"

class PlayerThrowBehaviour;

class LevelReportWriter : public engine::Component {
 public:
  // Opens `file` for appending, creating it when it does not exist; none, with `error` set,
  // when it cannot be opened for writing.
  static std::unique_ptr<std::ostream> OpenFile(const std::filesystem::path& file,
                                                std::string& error);

  enum class Format { JsonLines, Text };

  explicit LevelReportWriter(std::unique_ptr<std::ostream> out, Format format = Format::JsonLines);

  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Result {
    int level = 0;
    bool won = false;
    int score = 0;
    int bestScore = 0;
    double seconds = 0;
    std::string decidedBy;
  };

  void LevelStarted();
  void LevelEnded(const LevelEvent& level);
  void LevelCompleted();
  // Writes the completed level's line, if one waits; called once the completion has stored the
  // level's values.
  void WritePending();
  engine::Routine WriteAtEndOfFrame();
  void ScoreChanged();
  // Listens to the user's player of the level being played; false until its lanes exist.
  bool ListenToUserPlayer();
  void ListenToBall();
  engine::Routine ListenWhenLanesAreBuilt();

  std::unique_ptr<std::ostream> out;
  Format format;
  bool failed = false;

  bool playing = false;
  double startedAt = 0;
  int throws = 0;
  int goals = 0;
  std::optional<Result> result;
  struct Line {
    Result result;
    int throws = 0;
    int goals = 0;
  };
  std::optional<Line> pending;
  engine::RoutineHandle writeLater;

  engine::Ref<PlayerThrowBehaviour> thrower;
  engine::RoutineHandle waitForLanes;
  engine::ScopedConnection onThrow;
  engine::ScopedConnection onDrawBall;
  std::vector<engine::ScopedConnection> onBallHits;
  std::vector<engine::ScopedConnection> levelEvents;
  engine::ScopedConnection onScoreChange;
};
