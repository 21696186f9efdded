#pragma once
// Runs a scene in a window on the wall clock until the window is closed.
//
// The window is portrait 540 by 960 points by default (smaller on a display that cannot hold it),
// resizable and high-DPI aware; the picture and the screens follow its size every frame. Frames
// are paced to the scene's target frame rate by sleeping, whether or not the swap waits. While the
// window is minimised no frame runs, so the game's clock stands still. Closing the window, or the
// scene quitting by itself, ends the run cleanly: Scene::Quit() runs the application-quit hooks,
// then the scene is destroyed before the window.

#include <cstdint>
#include <filesystem>
#include <functional>

#include "platform/scene/Scene.h"

namespace engine {
class Renderer;
class Input;
}  // namespace engine

struct WindowOptions {
  int width = 540;
  int height = 960;
  const char* title = "Springshot";
  bool vsync = true;
  // Frames back to back (no vertical sync, no pacing), each one the target frame rate's period
  // of game time whatever the wall clock says: the same frames on any machine, as fast as it goes.
  bool uncapped = false;
  // Where the frames' time and the memory go as JSON at the end of the run (see FrameStats).
  std::filesystem::path frameStatsPath;
  // Writes the picture of frame screenshotFrame (counted from 1) as PNG, and goes on.
  std::filesystem::path screenshotPath;
  std::uint64_t screenshotFrame = 1;
  // Called once the screenshot is written, with the scene as drawn in that frame.
  std::function<void(engine::Scene&, const std::filesystem::path&)> onScreenshot;
  // Ends the run, as closing the window would, after this many frames (0: never).
  std::uint64_t maxFrames = 0;
  // Settings of the scene to make (a default scene when not given).
  std::function<engine::SceneConfig()> sceneConfig;
  // Fills the scene once, after its input and renderer systems exist.
  std::function<void(engine::Scene&)> populate;
  // Called after every frame; false ends the run as closing the window would.
  std::function<bool(engine::Scene&)> keepRunning;
};

class WindowRunner {
 public:
  explicit WindowRunner(WindowOptions options);
  // 0 after a clean end; 1 when no window could be opened (with a log line).
  int Run();
  std::uint64_t FramesRun() const { return frames_; }

 private:
  WindowOptions options_;
  std::uint64_t frames_ = 0;
};

// The same, in one call.
int RunWindow(WindowOptions options);
