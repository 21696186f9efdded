#pragma once
// The spring that carries a let-go panel to open or shut: slightly under-damped, so a flick
// settles with one small bounce (about 1.5 %) in about a third of a second, as a phone's sheets do.
// Stepped in closed form, so any frame time is stable.

namespace Nuboworks::Panels {

class DragSpring {
 public:
  static constexpr float kAngularFrequency = 14.0f;  // rad/s
  static constexpr float kDampingRatio = 0.8f;
  // Within these of the target the panel is at rest.
  static constexpr float kRestDistance = 0.001f;
  static constexpr float kRestSpeed = 0.01f;

  struct Motion {
    float position = 0;
    float speed = 0;
  };

  // The motion after the seconds, pulled towards the target.
  static Motion Step(Motion motion, float target, float seconds);
  static bool AtRest(const Motion& motion, float target);
};

}  // namespace Nuboworks::Panels
