/*
 * Drives the rumble motors of one SDL game controller, found on demand. Open starts the SDL
 * subsystem and the destructor stops it, so the two stay balanced. Rumble and Connected both go
 * through Attach, which keeps the open controller while it is attached and otherwise searches
 * again, so merely asking for a connection may open a device.
 */
#include "platform/haptics/ControllerRumble.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>

#include "platform/log/Log.h"

namespace engine {

struct ControllerRumble::Device {
  SDL_GameController* controller = nullptr;
};

namespace {

Uint16 Motor(float strength) {
  // std::clamp would pass NaN through, so anything not finite becomes 0, infinity included. A
  // strength of 0.5 gives 32767.5, rounded to 32768.
  const float s = std::isfinite(strength) ? std::clamp(strength, 0.0f, 1.0f) : 0.0f;
  return static_cast<Uint16>(std::lround(s * 0xFFFF));
}

}  // namespace

ControllerRumble::ControllerRumble() : device_(std::make_unique<Device>()) {}

std::unique_ptr<ControllerRumble> ControllerRumble::Open() {
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    LogWarning("haptics: no game controllers ({}); vibrations are only counted", SDL_GetError());
    return nullptr;
  }
  return std::unique_ptr<ControllerRumble>(new ControllerRumble());
}

ControllerRumble::~ControllerRumble() {
  // The controller has to be closed while its subsystem is still running.
  if (device_->controller) SDL_GameControllerClose(device_->controller);
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool ControllerRumble::Attach() {
  if (device_->controller && SDL_GameControllerGetAttached(device_->controller)) return true;
  if (device_->controller) {
    SDL_GameControllerClose(device_->controller);
    device_->controller = nullptr;
  }
  SDL_GameControllerUpdate();
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    if (!SDL_IsGameController(i)) continue;
    SDL_GameController* controller = SDL_GameControllerOpen(i);
    if (!controller) continue;
    if (SDL_GameControllerHasRumble(controller)) {
      device_->controller = controller;
      LogInfo("haptics: rumble on '{}'", SDL_GameControllerName(controller));
      return true;
    }
    SDL_GameControllerClose(controller);
  }
  return false;
}

bool ControllerRumble::Connected() {
  return Attach();
}

bool ControllerRumble::Rumble(float low, float high, int milliseconds) {
  if (!Attach()) return false;
  // Without the floor, -1 would wrap to 4294967295 ms.
  const auto ms = static_cast<Uint32>(std::max(milliseconds, 0));
  return SDL_GameControllerRumble(device_->controller, Motor(low), Motor(high), ms) == 0;
}

}  // namespace engine
