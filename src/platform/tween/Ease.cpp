/*
 * Maps a progress value to an eased one by passing it to the matching tweeny curve, and turns
 * curve names into Ease values. EaseFromName gives the Ease that EaseValue switches on; an unknown
 * name falls back to Linear with a warning.
 */
#include "platform/tween/Ease.h"

#include <array>
#include <cmath>
#include <string>
#include <utility>

#include <tweeny/easing.h>

#include "platform/log/Log.h"

namespace engine {
namespace {

using E = tweeny::easing;

// Names are matched exactly, including case, so "inquad" is not found. The size is fixed at 16:
// adding an entry means raising it too.
constexpr std::array<std::pair<std::string_view, Ease>, 16> kNames = {{
    {"Linear", Ease::Linear},
    {"InSine", Ease::InSine},
    {"OutSine", Ease::OutSine},
    {"InOutSine", Ease::InOutSine},
    {"InQuad", Ease::InQuad},
    {"OutQuad", Ease::OutQuad},
    {"InOutQuad", Ease::InOutQuad},
    {"InCubic", Ease::InCubic},
    {"OutCubic", Ease::OutCubic},
    {"InOutCubic", Ease::InOutCubic},
    {"InBack", Ease::InBack},
    {"OutBack", Ease::OutBack},
    {"InOutBack", Ease::InOutBack},
    {"InElastic", Ease::InElastic},
    {"OutElastic", Ease::OutElastic},
    {"InOutElastic", Ease::InOutElastic},
}};

}  // namespace

// Progress is clamped first, so -0.2 gives 0 and 1.5 gives 1, and the ends are exact for all
// curves. In between, the Back and Elastic curves can leave 0..1, so callers must not rely on that
// range. InQuad at 0.5 gives 0.25.
float EaseValue(Ease ease, float p) {
  if (!(p > 0.0f)) return 0.0f;  // NaN too
  if (p >= 1.0f) return 1.0f;
  switch (ease) {
    case Ease::Linear:
      return p;
    case Ease::InSine:
      return E::sinusoidalIn.run(p, 0.0f, 1.0f);
    case Ease::OutSine:
      return E::sinusoidalOut.run(p, 0.0f, 1.0f);
    case Ease::InOutSine:
      return E::sinusoidalInOut.run(p, 0.0f, 1.0f);
    case Ease::InQuad:
      return E::quadraticIn.run(p, 0.0f, 1.0f);
    case Ease::OutQuad:
      return E::quadraticOut.run(p, 0.0f, 1.0f);
    case Ease::InOutQuad:
      return E::quadraticInOut.run(p, 0.0f, 1.0f);
    case Ease::InCubic:
      return E::cubicIn.run(p, 0.0f, 1.0f);
    case Ease::OutCubic:
      return E::cubicOut.run(p, 0.0f, 1.0f);
    case Ease::InOutCubic:
      return E::cubicInOut.run(p, 0.0f, 1.0f);
    case Ease::InBack:
      return E::backIn.run(p, 0.0f, 1.0f);
    case Ease::OutBack:
      return E::backOut.run(p, 0.0f, 1.0f);
    case Ease::InOutBack:
      return E::backInOut.run(p, 0.0f, 1.0f);
    case Ease::InElastic:
      return E::elasticIn.run(p, 0.0f, 1.0f);
    case Ease::OutElastic:
      return E::elasticOut.run(p, 0.0f, 1.0f);
    case Ease::InOutElastic:
      return E::elasticInOut.run(p, 0.0f, 1.0f);
  }
  // Reached only by an Ease value that has no case above; it then behaves like Linear.
  return p;
}

Ease EaseFromName(std::string_view name) {
  for (const auto& [text, ease] : kNames) {
    if (text == name) return ease;
  }
  LogWarning("tween: unknown ease '{}', using Linear", std::string(name));
  return Ease::Linear;
}

}  // namespace engine
