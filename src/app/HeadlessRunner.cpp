#include "app/HeadlessRunner.h"

#include "app/RunLimits.h"
#include "platform/scene/Scene.h"

HeadlessResult HeadlessRunner::Run(engine::Scene& scene, const std::function<bool()>& stop) {
  HeadlessResult result;
  const double seconds =
      limits_.seconds.value_or(limits_.levels ? kDefaultSeconds * 10 : kDefaultSeconds);
  // Headless, the wall clock follows the virtual one from the moment the run began, so nothing
  // depends on when or how fast it ran.
  const engine::UtcTime start = std::chrono::system_clock::now();
  engine::Clock& clock = scene.GetClock();
  clock.SetUtcSource([start, &clock] {
    return start + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                       std::chrono::duration<double>(clock.RealTime()));
  });

  RunLimits limits(limits_.levels, seconds);
  while (!limits.Reached(scene)) {
    if (stop && stop()) {
      result.interrupted = true;
      break;
    }
    scene.Frame(limits_.frameSeconds);
    ++result.frames;
    limits.Observe();
    // A scene whose clock is frozen would otherwise never reach its time limit.
    if (!limits_.levels && clock.TimeScale() == 0.0f && clock.RealTime() > seconds * 10) break;
  }
  result.levelsCompleted = limits.LevelsCompleted();
  result.gameSeconds = clock.GameTime();
  scene.Quit();
  clock.SetUtcSource({});
  return result;
}
