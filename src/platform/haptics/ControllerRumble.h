#pragma once
// The rumble motors of the first connected game controller, through SDL's game-controller API.
// Controllers may come and go: each rumble looks for one when none is open.

#include <memory>

namespace engine {

class ControllerRumble {
 public:
  // Starts SDL's game-controller subsystem; nullptr, with a log line, when it cannot start.
  static std::unique_ptr<ControllerRumble> Open();
  ~ControllerRumble();
  ControllerRumble(const ControllerRumble&) = delete;
  ControllerRumble& operator=(const ControllerRumble&) = delete;

  // Strengths 0..1 of the low- and high-frequency motors. False when no controller with rumble
  // is connected.
  bool Rumble(float low, float high, int milliseconds);
  bool Connected();

 private:
  struct Device;
  ControllerRumble();
  bool Attach();

  std::unique_ptr<Device> device_;
};

}  // namespace engine
