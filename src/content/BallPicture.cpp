#include "content/BallPicture.h"

#include <algorithm>
#include <cmath>

namespace content {

namespace {

// Which of the two colours the pattern puts at (u, v) on the disc, both in [-1, 1], v up.
bool SecondColourAt(BallPattern pattern, float u, float v) {
  switch (pattern) {
    case BallPattern::Plain:
      return false;
    case BallPattern::Stripes:
      return std::abs(v) < 0.18f || std::abs(std::abs(v) - 0.6f) < 0.07f;
    case BallPattern::TwoTone:
      return u >= 0.0f;
    case BallPattern::Seams: {
      constexpr float kHalf = 0.045f;
      // The two curved seams are arcs of circles centred beside the ball.
      const float arc = std::min(std::abs(std::hypot(u - 1.45f, v) - 1.05f),
                                 std::abs(std::hypot(u + 1.45f, v) - 1.05f));
      return std::abs(u) < kHalf || std::abs(v) < kHalf || arc < kHalf;
    }
  }
  return false;
}

engine::Color Scaled(const engine::Color& c, float k) {
  return {std::clamp(c.r * k, 0.0f, 1.0f), std::clamp(c.g * k, 0.0f, 1.0f),
          std::clamp(c.b * k, 0.0f, 1.0f), 1.0f};
}

}  // namespace

engine::Sprite BallPicture::Draw(std::string name, BallPattern pattern, const engine::Color& color,
                                 const engine::Color& second, int size) {
  size = std::clamp(size, 8, 512);
  // Painted when first shown: a headless run, and a shop page never opened, draw none of them.
  return engine::Sprite::Painted(std::move(name), size, size,
                                 [=] { return Paint(pattern, color, second, size); });
}

engine::Image BallPicture::Paint(BallPattern pattern, const engine::Color& color,
                                 const engine::Color& second, int size) {
  engine::Image image(size, size);
  const float half = static_cast<float>(size) * 0.5f;
  // Light from the upper left, towards the viewer.
  const float lx = -0.4f, ly = 0.5f, lz = 0.77f;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const float u = (static_cast<float>(x) + 0.5f - half) / half;
      const float v = (half - static_cast<float>(y) - 0.5f) / half;
      const float r2 = u * u + v * v;
      if (r2 > 1.0f) continue;
      const engine::Color& base = SecondColourAt(pattern, u, v) ? second : color;
      const float nz = std::sqrt(1.0f - r2);
      const float light = 0.6f + 0.5f * std::max(0.0f, u * lx + v * ly + nz * lz);
      const bool rim = r2 > 0.88f;
      image.SetPixel(x, y, Scaled(base, rim ? 0.55f : light));
    }
  }
  return image;
}

}  // namespace content
