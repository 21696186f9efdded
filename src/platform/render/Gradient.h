#pragma once
// A colour gradient over [0, 1]: colour keys and alpha keys, evaluated separately and combined.

#include <vector>

#include "platform/render/Color.h"

namespace engine {

struct GradientColorKey {
  Color color;  // alpha ignored
  float time = 0;
  friend bool operator==(const GradientColorKey&, const GradientColorKey&) = default;
};

struct GradientAlphaKey {
  float alpha = 1;
  float time = 0;
  friend bool operator==(const GradientAlphaKey&, const GradientAlphaKey&) = default;
};

enum class GradientMode {
  Blend,  // linear between neighbouring keys
  Fixed,  // each key's value holds until the next key's time
};

class Gradient {
 public:
  // White and opaque over the whole range.
  Gradient();
  Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys,
           GradientMode mode = GradientMode::Blend);
  // From one colour to another, alpha included.
  static Gradient Between(const Color& from, const Color& to);

  // Keys are sorted by time and their times clamped to [0, 1]; an empty list becomes one
  // white (or opaque) key.
  void SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);
  const std::vector<GradientColorKey>& ColorKeys() const { return colorKeys_; }
  const std::vector<GradientAlphaKey>& AlphaKeys() const { return alphaKeys_; }
  GradientMode Mode() const { return mode_; }
  void SetMode(GradientMode mode) { mode_ = mode; }

  // t is clamped to [0, 1]; before the first key the first key's value holds, after the last the
  // last one's.
  Color Evaluate(float t) const;

  friend bool operator==(const Gradient&, const Gradient&) = default;

 private:
  std::vector<GradientColorKey> colorKeys_;
  std::vector<GradientAlphaKey> alphaKeys_;
  GradientMode mode_ = GradientMode::Blend;
};

}  // namespace engine
