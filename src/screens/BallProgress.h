#pragma once
// The stored ball progress in percent points: every 100 points unlock the next ball of the
// catalogue. Shared by the shop and the reward panel, which are the only writers.

#include <string_view>

namespace engine {
class Scene;
}

class BallProgress {
 public:
  BallProgress() = delete;

  static constexpr std::string_view BALL_PROGRESS = "BallProgress";
  // The rewarded video type both panels ask for.
  static constexpr std::string_view RV_TYPE = "Add Ball Unlock Percent";

  // A negative stored value, which the game never writes, reads as 0 with a log line.
  static int Read(engine::Scene& scene);
  static void Write(engine::Scene& scene, int progress);
  // The progress at which every ball of a catalogue of `ballCount` is unlocked (ball 0 is free).
  static int Complete(int ballCount) { return ballCount > 1 ? (ballCount - 1) * 100 : 0; }
};
