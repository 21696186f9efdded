/*
 * Opens the window, sets up the scene with its input and renderer, and runs the frame loop until
 * the window, the scene or the options end it. Each turn polls events, fits the picture to the
 * window, advances the scene, takes the screenshot if it is due, presents, and waits out what is
 * left of the frame. When a statistics path is given, the phases of each frame are timed in wall
 * and CPU time and written at the end. The scene has to be torn down before the window that holds
 * its GL context.
 */
#include "app/WindowRunner.h"

#include <chrono>
#include <thread>

#include "app/FrameStats.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/PngWriter.h"
#include "platform/render/Window.h"
#include "platform/storage/SettingsStore.h"

namespace {

using SteadyClock = std::chrono::steady_clock;

constexpr double kFallbackFrameSeconds = 1.0 / 60.0;
constexpr int kMinimisedWaitMilliseconds = 100;

// A target of 30 gives 1/30 s; zero or a negative target falls back to 1/60 s, which also avoids
// dividing by zero.
double FramePeriod(const engine::Scene& scene) {
  const int target = scene.GetClock().TargetFrameRate();
  return target > 0 ? 1.0 / target : kFallbackFrameSeconds;
}

}  // namespace

WindowRunner::WindowRunner(WindowOptions options) : options_(std::move(options)) {}

// Returns 1 only when the window cannot be opened; a screenshot that fails does not change the 0
// of a normal end.
int WindowRunner::Run() {
  engine::WindowConfig config;
  config.width = options_.width;
  config.height = options_.height;
  config.title = options_.title ? options_.title : "Springshot";
  // Uncapped wins over vsync, since a swap that waits for the display would hold the frames back.
  config.vsync = options_.vsync && !options_.uncapped;
  auto window = engine::Window::Open(config);
  if (!window) return 1;
  FrameStats stats;
  const bool timed = !options_.frameStatsPath.empty();
  if (timed) stats.MarkWindowOpen();

  auto scene = std::make_unique<engine::Scene>(options_.sceneConfig ? options_.sceneConfig()
                                                                    : engine::SceneConfig{});
  engine::ScreenMetrics metrics = window->Metrics();
  auto& input = scene->AddSystem<engine::Input>();
  input.SetDpi(metrics.dpi);
  const engine::ScreenArea startArea = engine::GameArea({metrics.width, metrics.height});
  auto& renderer = scene->AddSystem<engine::GlRenderer>(
      *scene, engine::ScreenMetrics{startArea.size.x, startArea.size.y, metrics.dpi});
  // Taken from what the window reports, not from what was asked for, as the request may not have
  // been granted.
  renderer.Settings().vsync = window->VsyncOn();
  if (options_.populate) options_.populate(*scene);

  std::uint64_t shotFrame = options_.screenshotFrame;
  if (!options_.screenshotPath.empty() && shotFrame == 0) {
    engine::LogWarning("screenshot frame 0 does not exist: taking frame 1");
    shotFrame = 1;
  }

  bool vsyncWanted = renderer.Settings().vsync;
  auto last = SteadyClock::now();
  for (;;) {
    engine::WindowEvents events = window->Poll(&input);
    while (events.minimised && !events.quit) {
      // Nothing runs while minimised, and the time spent so is not a frame's time.
      const auto waited = window->Wait(&input, kMinimisedWaitMilliseconds);
      // Both flags are replaced by what the wait saw, so a quit while minimised leaves this loop
      // and then the outer one.
      events.quit = waited.quit;
      events.minimised = waited.minimised;
      last = SteadyClock::now();
    }
    if (events.quit) break;

    // The picture and the screens follow the window's size, in a phone's shape.
    metrics = window->Metrics();
    // The same origin goes to the renderer and to the window's input, so that touches line up with
    // the picture when the area does not fill the window.
    const engine::ScreenArea area = engine::GameArea({metrics.width, metrics.height});
    renderer.SetDrawableArea({metrics.width, metrics.height}, area.origin);
    window->SetInputOrigin(area.origin);
    renderer.SetScreen({area.size.x, area.size.y, metrics.dpi});
    input.SetDpi(metrics.dpi);

    const auto start = SteadyClock::now();
    double delta = std::chrono::duration<double>(start - last).count();
    last = start;
    // A fixed step however fast the loop turns: at a target of 60, 600 frames are ten seconds of
    // game time even if they take one second to run.
    if (options_.uncapped) delta = FramePeriod(*scene);
    const double cpuStart = timed ? FrameStats::ThreadCpuSeconds() : 0;
    scene->Frame(delta);
    ++frames_;
    FramePhases wall, cpu;
    if (timed) {
      const auto draw = renderer.LastDrawTime();
      wall.render = draw.wall;
      // The draw happens inside Frame, so its time is taken off: a 10 ms frame with 4 ms of
      // drawing counts 6 ms as update.
      wall.update = std::chrono::duration<double>(SteadyClock::now() - start).count() - draw.wall;
      cpu.render = draw.cpu;
      cpu.update = FrameStats::ThreadCpuSeconds() - cpuStart - draw.cpu;
    }

    // frames_ has already been raised, so the first frame is 1. The pixels are read before Present
    // because a swap may leave the back buffer undefined.
    if (!options_.screenshotPath.empty() && frames_ == shotFrame) {
      engine::Image picture;
      if (renderer.ReadPixels(picture) && engine::WritePng(options_.screenshotPath, picture)) {
        engine::LogInfo("frame {} written to {}", frames_, options_.screenshotPath.string());
        if (options_.onScreenshot) options_.onScreenshot(*scene, options_.screenshotPath);
      }
    }
    // Started after the screenshot, so reading and writing the picture is charged to none of the
    // phases.
    const auto swapStart = SteadyClock::now();
    const double swapCpuStart = timed ? FrameStats::ThreadCpuSeconds() : 0;
    window->Present();
    if (timed) {
      wall.swap = std::chrono::duration<double>(SteadyClock::now() - swapStart).count();
      cpu.swap = FrameStats::ThreadCpuSeconds() - swapCpuStart;
      const engine::RenderStats& drawn = renderer.LastFrameStats();
      stats.Add(wall, cpu,
                {drawn.drawCalls, drawn.triangles, drawn.shadowTriangles, drawn.shadowCasters > 0,
                 drawn.shadowSceneryDrawn > 0});
    }

    // The reasons to stop are checked after Present, so the last frame still reaches the window
    // and the statistics.
    if (scene->Quitting()) break;
    if (options_.keepRunning && !options_.keepRunning(*scene)) break;
    // A maxFrames of 0 sets no limit.
    if (options_.maxFrames > 0 && frames_ >= options_.maxFrames) break;

    if (options_.uncapped) continue;
    // The game may switch vertical sync at any frame (the level controller turns it off).
    if (renderer.Settings().vsync != vsyncWanted) {
      // Noted before the switch is tried, so a refusal is logged once and not tried again on each
      // frame.
      vsyncWanted = renderer.Settings().vsync;
      if (!window->SetVsync(vsyncWanted))
        engine::LogWarning("window: vertical sync could not be switched {}",
                           vsyncWanted ? "on" : "off");
    }

    // Where the swap did not wait for the display, wait out the rest of the frame.
    const auto due = start + std::chrono::duration_cast<SteadyClock::duration>(
                                 std::chrono::duration<double>(FramePeriod(*scene)));
    // The due time counts from the start of the frame, so work and swap are included: at a target
    // of 60, a frame that used 10 ms sleeps about 6.7 ms. A late frame does not sleep, and the
    // next one counts from its own start.
    if (SteadyClock::now() < due) std::this_thread::sleep_until(due);
  }

  if (timed) {
    engine::LogInfo("{}", stats.Summary());
    stats.Write(options_.frameStatsPath);
  }
  scene->Quit();
  scene.reset();  // GL objects go while the context is still there
  window.reset();
  return 0;
}

int RunWindow(WindowOptions options) {
  return WindowRunner(std::move(options)).Run();
}
