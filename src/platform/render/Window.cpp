/*
 * Opens the SDL window with its OpenGL context, sizes it to the display and turns SDL events into
 * window flags and queued input. Poll and Wait both drain the queue through Handle, which adds to
 * one WindowEvents result; the minimised state lives in Impl because it must outlast a single
 * poll. Pointer positions leave in drawable pixels, y up, less the input origin. SDL types stay in
 * this source, behind Impl and an untyped event pointer.
 */
#include "platform/render/Window.h"

#include <algorithm>

#include <SDL.h>
#include <epoxy/gl.h>

#include "platform/input/Input.h"
#include "platform/log/Log.h"

namespace engine {

// One scale serves both axes, so the shape holds and the window never grows. For example, 540x960
// wanted on 1920x900 usable gives a scale of 0.9375 and a window of 506x900.
glm::ivec2 FitWindowSize(const glm::ivec2& wanted, const glm::ivec2& usable) {
  const glm::ivec2 size = glm::max(wanted, glm::ivec2(1));
  if (usable.x <= 0 || usable.y <= 0) return size;
  const double scale = std::min(
      {1.0, static_cast<double>(usable.x) / size.x, static_cast<double>(usable.y) / size.y});
  if (scale >= 1.0) return size;
  // Truncation can reach 0 on a thin window: 1x5000 on 1000x1000 scales the width to 0.2, which is
  // raised back to 1.
  return glm::max(glm::ivec2(static_cast<int>(size.x * scale), static_cast<int>(size.y * scale)),
                  glm::ivec2(1));
}

struct Window::Impl {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  bool vsync = false;
  bool minimised = false;
  glm::ivec2 inputOrigin{0};

  // Runs on Open's failure paths as well, hence the null checks. The context goes before its
  // window, and both before the video subsystem they depend on.
  ~Impl() {
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  }
};

// A drawable of 1920x1080 is too wide, so it keeps a width of 1080 * 9 / 16 = 607 starting at x =
// 656, at full height. A narrower one, such as 500x1000, is used whole.
ScreenArea GameArea(const glm::ivec2& drawable) {
  const glm::ivec2 size = glm::max(drawable, glm::ivec2(1));
  // Integer form of width / height > 9 / 16.
  if (static_cast<long long>(size.x) * 16 <= static_cast<long long>(size.y) * 9)
    return {{0, 0}, size};
  const int width = std::max(static_cast<int>(static_cast<long long>(size.y) * 9 / 16), 1);
  return {{(size.x - width) / 2, 0}, {width, size.y}};
}

std::unique_ptr<Window> Window::Open(const WindowConfig& config) {
  // SDL must be told this before it is initialised when the program does not enter through SDL's
  // own main.
  SDL_SetMainReady();
  // We turn clicks into touches ourselves (Input), so SDL must not do it as well.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // SDL will also send mouse events made from touches; Handle recognises them by SDL_TOUCH_MOUSEID
  // and drops them, so a touch is not queued twice.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
  SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    LogError("no window: {}", SDL_GetError());
    return nullptr;
  }
  // Created only once the subsystems are up, because its destructor shuts them down again.
  auto impl = std::make_unique<Impl>();
  // These attributes must be set before the window is created, since they decide its pixel format
  // and the context's version.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  glm::ivec2 size(std::max(config.width, 1), std::max(config.height, 1));
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0) {
    const glm::ivec2 fitted = FitWindowSize(size, {usable.w, usable.h});
    if (fitted != size)
      LogInfo("window: {}x{} does not fit the display, opening {}x{}", size.x, size.y, fitted.x,
              fitted.y);
    size = fitted;
  }
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_SHOWN;
  if (config.resizable) flags |= SDL_WINDOW_RESIZABLE;
  impl->window = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                  SDL_WINDOWPOS_CENTERED, size.x, size.y, flags);
  if (!impl->window) {
    LogError("no window: {}", SDL_GetError());
    return nullptr;
  }
  impl->context = SDL_GL_CreateContext(impl->window);
  if (!impl->context) {
    LogError("no OpenGL 3.3 core context: {}", SDL_GetError());
    return nullptr;
  }
  SDL_GL_MakeCurrent(impl->window, impl->context);
  // The swap interval belongs to the current context, so this follows SDL_GL_MakeCurrent. Vsync is
  // recorded as on only if it was asked for and the driver accepted it.
  impl->vsync = config.vsync && SDL_GL_SetSwapInterval(1) == 0;
  if (!config.vsync) SDL_GL_SetSwapInterval(0);
  LogInfo("window: OpenGL {} on {}", reinterpret_cast<const char*>(glGetString(GL_VERSION)),
          reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
  return std::unique_ptr<Window>(new Window(std::move(impl)));
}

Window::Window(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

Window::~Window() = default;

ScreenMetrics Window::Metrics() const {
  ScreenMetrics m;
  SDL_GL_GetDrawableSize(impl_->window, &m.width, &m.height);
  float dpi = 0;
  const int display = SDL_GetWindowDisplayIndex(impl_->window);
  // A failed query leaves 0, which SaneDpi replaces with the fallback.
  if (display < 0 || SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) != 0) dpi = 0;
  m.dpi = SaneDpi(dpi);
  return m;
}

void Window::SetInputOrigin(const glm::ivec2& origin) {
  impl_->inputOrigin = origin;
}

bool Window::Minimised() const {
  return impl_->minimised;
}

bool Window::VsyncOn() const {
  return impl_->vsync;
}

bool Window::SetVsync(bool on) {
  const bool done = SDL_GL_SetSwapInterval(on ? 1 : 0) == 0;
  impl_->vsync = on && done;
  return done;
}

void Window::Present() {
  SDL_GL_SwapWindow(impl_->window);
}

// Only queues the event; quit is reported by the next Poll or Wait that reads it.
void Window::PostQuit() {
  SDL_Event event{};
  event.type = SDL_QUIT;
  SDL_PushEvent(&event);
}

WindowEvents Window::Poll(Input* input) {
  WindowEvents out;
  SDL_Event event;
  while (SDL_PollEvent(&event))
    Handle(&event, input, out);
  // Read after the queue is drained, so minimising and restoring within one poll reports the final
  // state.
  out.minimised = impl_->minimised;
  return out;
}

WindowEvents Window::Wait(Input* input, int timeoutMilliseconds) {
  WindowEvents out;
  SDL_Event event;
  // Blocks for the first event only, then takes the rest without waiting. On a timeout the result
  // carries just the minimised state.
  if (SDL_WaitEventTimeout(&event, timeoutMilliseconds)) {
    Handle(&event, input, out);
    while (SDL_PollEvent(&event))
      Handle(&event, input, out);
  }
  out.minimised = impl_->minimised;
  return out;
}

void Window::Handle(const void* raw, Input* input, WindowEvents& out) {
  const SDL_Event& e = *static_cast<const SDL_Event*>(raw);
  int windowW = 1, windowH = 1, drawW = 1, drawH = 1;
  SDL_GetWindowSize(impl_->window, &windowW, &windowH);
  SDL_GL_GetDrawableSize(impl_->window, &drawW, &drawH);
  const glm::vec2 origin(impl_->inputOrigin);
  // With a 540x960 window on a 1080x1920 drawable, the point (100, 200) becomes (200, 1520) before
  // the origin is taken off.
  const auto toPixels = [&](int x, int y) {
    return WindowPointToPixels({static_cast<float>(x), static_cast<float>(y)}, {windowW, windowH},
                               {drawW, drawH}) -
           origin;
  };
  const auto buttonIndex = [](Uint8 button) {
    switch (button) {
      case SDL_BUTTON_LEFT:
        return Input::kLeftButton;
      case SDL_BUTTON_RIGHT:
        return Input::kRightButton;
      case SDL_BUTTON_MIDDLE:
        return Input::kMiddleButton;
      default:
        // Other buttons, such as the side ones, are not passed on.
        return -1;
    }
  };
  switch (e.type) {
    case SDL_QUIT:
      out.quit = true;
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          out.quit = true;
          break;
        case SDL_WINDOWEVENT_MINIMIZED:
        // A hidden window counts as minimised, as nothing of it can be seen.
        case SDL_WINDOWEVENT_HIDDEN:
          impl_->minimised = true;
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_MAXIMIZED:
          impl_->minimised = false;
          break;
        // SDL sends this for size changes made by the program as well as by the user.
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          out.resized = true;
          break;
        default:
          break;
      }
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      impl_->minimised = true;
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      impl_->minimised = false;
      break;
    case SDL_MOUSEMOTION:
      if (input && e.motion.which != SDL_TOUCH_MOUSEID)
        input->QueueMouseMove(toPixels(e.motion.x, e.motion.y));
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (input && e.button.which != SDL_TOUCH_MOUSEID) {
        const int button = buttonIndex(e.button.button);
        if (button >= 0)
          input->QueueMouseButton(button, e.type == SDL_MOUSEBUTTONDOWN,
                                  toPixels(e.button.x, e.button.y));
      }
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Skips touches that SDL made from the mouse, since the mouse cases already queue those.
      if (!input || e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
      // Normalised to the window, y down.
      const glm::vec2 pixels = glm::vec2(e.tfinger.x * static_cast<float>(drawW),
                                         (1.0f - e.tfinger.y) * static_cast<float>(drawH)) -
                               origin;
      const TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                               : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                        : TouchPhase::Moved;
      // Mixes the device into the id so that equal finger numbers on two devices stay apart:
      // device 1, finger 3 gives 1048576 ^ 3 = 1048579. The shift is done unsigned because a
      // device id may be large or negative.
      const auto finger =
          static_cast<std::int64_t>((static_cast<std::uint64_t>(e.tfinger.touchId) << 20) ^
                                    static_cast<std::uint64_t>(e.tfinger.fingerId));
      input->QueueTouch(finger, phase, pixels);
      break;
    }
    default:
      break;
  }
}

}  // namespace engine
