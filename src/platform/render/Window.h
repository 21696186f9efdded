#pragma once
// The program's one window, with its OpenGL 3.3 core context, and the event pump that turns the
// platform's mouse and touch events into the input's queue.

#include <memory>
#include <string>

#include "platform/render/ScreenMetrics.h"

namespace engine {

class Input;

struct WindowConfig {
  std::string title = "Springshot";
  int width = 540;  // in points; the drawable may have more pixels on high-DPI displays
  int height = 960;
  bool resizable = true;
  bool vsync = true;
};

// What happened to the window since the last poll.
struct WindowEvents {
  bool quit = false;  // closed, or PostQuit
  bool resized = false;
  bool minimised = false;  // the state after the events
};

// The window's size in points: the wanted size, scaled down (keeping its shape) to fit the
// display's usable area when that is known (positive) and smaller.
glm::ivec2 FitWindowSize(const glm::ivec2& wanted, const glm::ivec2& usable);

// The part of the window's drawable the game draws in, in pixels from its bottom-left corner.
struct ScreenArea {
  glm::ivec2 origin{0};
  glm::ivec2 size{0};
  friend bool operator==(const ScreenArea&, const ScreenArea&) = default;
};

// The game is laid out for a phone held upright: a drawable wider than 9:16 keeps a centred part
// of that shape, with bars beside it, so that neither the picture nor the screens stretch.
ScreenArea GameArea(const glm::ivec2& drawable);

class Window {
 public:
  // None, with a log line, when there is no display or no GL 3.3 core context to be had.
  static std::unique_ptr<Window> Open(const WindowConfig& config);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Handles every pending event; pointer events go to the input's queue (when given).
  WindowEvents Poll(Input* input);
  // Waits up to the timeout for an event first: for idling while minimised.
  WindowEvents Wait(Input* input, int timeoutMilliseconds);

  // The drawable's size in pixels and the display's dots per inch (96 when unknown).
  ScreenMetrics Metrics() const;
  // Pointer positions go to the input relative to this corner of the drawable (pixels, y up).
  void SetInputOrigin(const glm::ivec2& origin);
  bool Minimised() const;
  // Whether the swap waits for the display (it may not under software GL).
  bool VsyncOn() const;
  // Asks for the swap to wait for the display (or not); false when the driver refuses.
  bool SetVsync(bool on);
  // Shows the frame drawn.
  void Present();

  // Asks the window to close, exactly as the close button does.
  static void PostQuit();

 private:
  struct Impl;
  explicit Window(std::unique_ptr<Impl> impl);
  void Handle(const void* event, Input* input, WindowEvents& out);
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
