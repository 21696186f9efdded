#pragma once
// Ties the level state machine to the rest of the game: the level is generated when it is
// initialised and cleared when it is completed, the score is reset where the rules say so, the
// start and end of every game are reported to the publisher SDK, and a cohort change restarts
// the level being played or completes the waiting one, so that it is made again under the new
// switches. Holds no data of its own.
//
// At its first frame it asks for 60 frames a second with vertical sync off. It listens to the
// level manager and the cohort manager while enabled; both must exist when it is enabled (they
// are created before it in the game scene).

#include "core/LevelEvent.h"
#include "platform/scene/Component.h"
#include "platform/scene/Event.h"

class LevelController : public engine::Component {
 public:
  static constexpr int TARGET_FRAME_RATE = 60;

  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override;
  // A game quit during play is reported as a lost one.
  void OnApplicationQuit() override;

 private:
  void OnLevelInit(const LevelEvent& level);
  void OnLevelAwake(const LevelEvent& level);
  void OnLevelStart(const LevelEvent& level);
  void OnLevelWin(const LevelEvent& level);
  void OnLevelLose(const LevelEvent& level);
  void OnLevelComplete(const LevelEvent& level);
  void OnCohortChangeEnd();
  void ReportGameFinished(bool levelComplete, int level);

  engine::ScopedConnection onLevelInit;
  engine::ScopedConnection onLevelAwake;
  engine::ScopedConnection onLevelStart;
  engine::ScopedConnection onLevelWin;
  engine::ScopedConnection onLevelLose;
  engine::ScopedConnection onLevelComplete;
  engine::ScopedConnection onCohortChangeEnd;
};
