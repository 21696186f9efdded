/*
 * Evaluates a gradient from two independent key lists, one for colour and one for alpha. SetKeys,
 * which the constructors go through, leaves both lists non-empty, clamped and sorted by time;
 * Evaluate relies on that and runs the same key search over each.
 */
#include "platform/render/Gradient.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Needs at least one key and ascending times. get picks the value out of a key and mix blends two
// values, so one search serves colours and alphas.
template <class Key, class Value, class Get, class Mix>
Value EvaluateKeys(const std::vector<Key>& keys, float t, GradientMode mode, Get get, Mix mix) {
  if (t <= keys.front().time) return get(keys.front());
  for (std::size_t i = 1; i < keys.size(); ++i) {
    const Key& next = keys[i];
    if (t > next.time) continue;
    // Here t lies after prev.time, since an earlier key at or past t would have ended the search.
    const Key& prev = keys[i - 1];
    if (mode == GradientMode::Fixed) return t < next.time ? get(prev) : get(next);
    const float span = next.time - prev.time;
    // With keys at 0.2 and 0.6, t = 0.3 gives 0.1 / 0.4 = 0.25, a quarter of the way to next.
    const float f = span > 0 ? (t - prev.time) / span : 1.0f;
    return mix(get(prev), get(next), f);
  }
  return get(keys.back());
}

// NaN is caught first because clamp would pass it through, and it would then break the sort by
// time.
float Clamp01(float t) {
  if (std::isnan(t)) return 0;
  return std::clamp(t, 0.0f, 1.0f);
}

}  // namespace

Gradient::Gradient() {
  SetKeys({}, {});
}

Gradient::Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys,
                   GradientMode mode)
    : mode_(mode) {
  SetKeys(std::move(colorKeys), std::move(alphaKeys));
}

// Colour keys do not carry alpha into the result, so each end's alpha is given again as an alpha
// key.
Gradient Gradient::Between(const Color& from, const Color& to) {
  return Gradient({{from, 0}, {to, 1}}, {{from.a, 0}, {to.a, 1}});
}

void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys,
                       std::vector<GradientAlphaKey> alphaKeys) {
  // EvaluateKeys reads front() unchecked, so neither list may stay empty.
  if (colorKeys.empty()) colorKeys.push_back({Color::White(), 0});
  if (alphaKeys.empty()) alphaKeys.push_back({1, 0});
  for (auto& k : colorKeys)
    k.time = Clamp01(k.time);
  for (auto& k : alphaKeys)
    k.time = Clamp01(k.time);
  const auto byTime = [](const auto& x, const auto& y) { return x.time < y.time; };
  // Sorted after clamping, as clamping can make times equal. Stable, so keys at the same time keep
  // the order given: two at 0.5 make a hard step, the first ending the blend before it and the
  // second starting the one after.
  std::stable_sort(colorKeys.begin(), colorKeys.end(), byTime);
  std::stable_sort(alphaKeys.begin(), alphaKeys.end(), byTime);
  colorKeys_ = std::move(colorKeys);
  alphaKeys_ = std::move(alphaKeys);
}

Color Gradient::Evaluate(float t) const {
  t = Clamp01(t);
  Color c = EvaluateKeys<GradientColorKey, Color>(
      colorKeys_, t, mode_, [](const GradientColorKey& k) { return k.color; },
      [](const Color& x, const Color& y, float f) { return Color::LerpUnclamped(x, y, f); });
  // Replaces whatever alpha the colour keys produced.
  c.a = EvaluateKeys<GradientAlphaKey, float>(
      alphaKeys_, t, mode_, [](const GradientAlphaKey& k) { return k.alpha; },
      [](float x, float y, float f) { return x + (y - x) * f; });
  return c;
}

}  // namespace engine
