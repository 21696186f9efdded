#include "content/CoinPicture.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Color.h"

namespace content {

namespace {

constexpr engine::Color kCoinGold{1.0f, 0.8f, 0.18f};
constexpr engine::Color kCoinRim{0.86f, 0.55f, 0.05f};
constexpr engine::Color kCoinBoss{1.0f, 0.9f, 0.4f};

engine::Color Shaded(const engine::Color& c, float k, float alpha) {
  return {std::clamp(c.r * k, 0.0f, 1.0f), std::clamp(c.g * k, 0.0f, 1.0f),
          std::clamp(c.b * k, 0.0f, 1.0f), alpha};
}

}  // namespace

engine::Sprite CoinPicture::Draw(int size) {
  size = std::clamp(size, 8, 512);
  engine::Image image(size, size);
  const float half = static_cast<float>(size) * 0.5f;
  const float pixel = 1.0f / half;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const float u = (static_cast<float>(x) + 0.5f - half) / half;
      const float v = (half - static_cast<float>(y) - 0.5f) / half;
      const float r = std::hypot(u, v);
      if (r > 1.0f) continue;
      // A soft outer edge, one pixel wide.
      const float alpha = std::clamp((1.0f - r) / pixel, 0.0f, 1.0f);
      // The bevels catch the light from the upper left on one side and are shaded on the other.
      const float facing = (-u + v) / std::max(r, 1e-3f);
      engine::Color color;
      float light = 1.0f;
      if (r > 0.82f) {
        color = kCoinRim;
        light = 1.0f + 0.25f * facing;
      } else if (r > 0.74f) {
        color = kCoinGold;
        light = 1.0f - 0.3f * facing;  // the inner side of the rim, sloping down
      } else if (r > 0.5f) {
        color = kCoinGold;
      } else if (r > 0.44f) {
        color = kCoinBoss;
        light = 1.0f + 0.3f * facing;  // the boss's raised edge
      } else {
        color = kCoinBoss;
        light = 1.05f - 0.1f * v;
      }
      image.SetPixel(x, y, Shaded(color, light, alpha));
    }
  }
  return engine::Sprite("Coin", std::move(image));
}

}  // namespace content
