#pragma once
// Short freezes of game time (hit pauses, slow motion). Each returns a routine to start on a
// component. The freeze sets the time scale at once and sets it back to 1 when it ends, or when
// it is cut short by its component going away, so that the game never stays frozen.

#include "platform/scene/Routine.h"

class TimeController {
 public:
  TimeController() = delete;

  // Holds `timeScale` for `frames` frames, then 1; with frames <= 0 it sets 1 at once.
  static engine::Routine TimeFreezeProcess(float timeScale, int frames);
  // Holds `timeScale` for `durationInSeconds` of real time, then 1.
  static engine::Routine TimeFreezeProcess(float timeScale, float durationInSeconds);
};
