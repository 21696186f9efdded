/*
 * Advances a damped spring by evaluating its exact solution, so one long step and several short
 * ones towards the same target agree up to rounding.
 */
#include "ui/DragSpring.h"

#include <cmath>

namespace Nuboworks::Panels {

DragSpring::Motion DragSpring::Step(Motion motion, float target, float seconds) {
  if (!(seconds > 0) || !std::isfinite(seconds)) return motion;
  if (!std::isfinite(motion.position) || !std::isfinite(motion.speed)) return {target, 0};
  const float decay = kDampingRatio * kAngularFrequency;
  const float damped = kAngularFrequency * std::sqrt(1.0f - kDampingRatio * kDampingRatio);
  const float x0 = motion.position - target;
  const float v0 = motion.speed;
  // Chosen so that the speed at time zero comes out as v0; decay is 11.2 and damped 8.4 here.
  const float b = (v0 + decay * x0) / damped;
  const float e = std::exp(-decay * seconds);
  const float c = std::cos(damped * seconds);
  const float s = std::sin(damped * seconds);
  return {target + e * (x0 * c + b * s), e * (v0 * c - (decay * b + damped * x0) * s)};
}

bool DragSpring::AtRest(const Motion& motion, float target) {
  // Both must be small, as an overshooting panel crosses the target at speed.
  return std::abs(motion.position - target) < kRestDistance && std::abs(motion.speed) < kRestSpeed;
}

}  // namespace Nuboworks::Panels
