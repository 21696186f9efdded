/*
 * Turns any float into a usable wait: 1.5 stays, -2 becomes 0 without a log line.
 */
#include "feedback/SafeDuration.h"

#include <cmath>

#include "platform/log/Log.h"

float SafeDuration(float seconds, std::string_view caller) {
  if (!std::isfinite(seconds)) {
    engine::LogWarning("{}: wait of {} s is not a number of seconds; waiting 0 s", caller, seconds);
    return 0.0f;
  }
  return seconds < 0.0f ? 0.0f : seconds;
}
