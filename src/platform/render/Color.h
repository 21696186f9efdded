/*
 * Holds four float channels with constexpr arithmetic for tinting, scaling, adding and blending.
 * The operators treat alpha like the other channels and clamp nothing, so results can leave the
 * nominal range.
 */
#pragma once
// A colour with straight (not premultiplied) alpha, each channel nominally in [0, 1].
// Authored colours are used as they are: the renderer does no gamma conversion.

#include <algorithm>
#include <cstdint>

#include <glm/glm.hpp>

namespace engine {

struct Color {
  float r = 0;
  float g = 0;
  float b = 0;
  float a = 1;

  // Gives opaque black, unlike Clear(), whose alpha is 0.
  constexpr Color() = default;
  constexpr Color(float red, float green, float blue, float alpha = 1.0f)
      : r(red), g(green), b(blue), a(alpha) {}

  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  static constexpr Color FromBytes(std::uint8_t red, std::uint8_t green, std::uint8_t blue,
                                   std::uint8_t alpha = 255) {
    // Dividing by 255 maps the full byte to exactly 1; 51 becomes 0.2.
    return {red / 255.0f, green / 255.0f, blue / 255.0f, alpha / 255.0f};
  }

  // Unclamped: t outside [0, 1] extrapolates.
  static constexpr Color LerpUnclamped(const Color& from, const Color& to, float t) {
    // From 0.2 to 0.6 at t = 1.5, a channel reaches 0.8.
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t,
            from.b + (to.b - from.b) * t, from.a + (to.a - from.a) * t};
  }
  static constexpr Color Lerp(const Color& from, const Color& to, float t) {
    return LerpUnclamped(from, to, std::clamp(t, 0.0f, 1.0f));
  }

  glm::vec4 ToVec4() const { return {r, g, b, a}; }
  static Color FromVec4(const glm::vec4& v) { return {v.x, v.y, v.z, v.w}; }

  friend constexpr Color operator*(const Color& x, const Color& y) {
    return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
  }
  friend constexpr Color operator*(const Color& x, float s) {
    // Alpha is scaled too: white times 0.5 is half transparent as well as grey.
    return {x.r * s, x.g * s, x.b * s, x.a * s};
  }
  friend constexpr Color operator+(const Color& x, const Color& y) {
    return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a};
  }
  // Compares the floats exactly, so colours reached by different arithmetic can differ in the last
  // bit.
  friend constexpr bool operator==(const Color&, const Color&) = default;
};

}  // namespace engine
