#pragma once
// When a run should end: after N completed levels (won or lost), after S seconds of game time, or
// on request.

#include <optional>

#include "platform/scene/Event.h"

namespace engine {
class Scene;
}

class RunLimits {
 public:
  RunLimits(std::optional<int> levels, std::optional<double> seconds)
      : levels_(levels), seconds_(seconds) {}

  // Counts level completions once the level manager exists; call after every frame.
  void Observe();
  bool Reached(const engine::Scene& scene) const;
  int LevelsCompleted() const { return levelsCompleted_; }

 private:
  std::optional<int> levels_;
  std::optional<double> seconds_;
  int levelsCompleted_ = 0;
  engine::ScopedConnection completions_;
};
