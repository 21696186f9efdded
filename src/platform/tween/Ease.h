#pragma once
// Easing curves: progress in [0, 1] to eased progress. Back and elastic overshoot on the way.

#include <string_view>

namespace engine {

enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
};

// Exactly 0 at or below 0 and exactly 1 at or above 1, so a finished tween lands on its end.
float EaseValue(Ease ease, float progress);

// The ease named as in data files ("OutBack", "Linear", ...); Linear, with a log line, when
// unknown.
Ease EaseFromName(std::string_view name);

}  // namespace engine
