#pragma once
// Runs the game without a window on a virtual clock: fixed frame steps, as fast as the machine
// allows, so that a run is reproducible from its seed.

#include <cstdint>
#include <functional>
#include <optional>

namespace engine {
class Scene;
}

struct HeadlessLimits {
  std::optional<int> levels;      // quit after this many completed levels
  std::optional<double> seconds;  // quit after this much game time
  double frameSeconds = 1.0 / 60.0;
};

struct HeadlessResult {
  std::uint64_t frames = 0;
  double gameSeconds = 0;
  int levelsCompleted = 0;
  bool interrupted = false;
};

// Frames the scene until a limit is reached or stop() says so, then delivers the quit hooks as a
// player quitting would. With no limit at all, a run ends after kDefaultSeconds of game time.
class HeadlessRunner {
 public:
  static constexpr double kDefaultSeconds = 600.0;

  explicit HeadlessRunner(HeadlessLimits limits) : limits_(limits) {}
  HeadlessResult Run(engine::Scene& scene, const std::function<bool()>& stop = {});

 private:
  HeadlessLimits limits_;
};
