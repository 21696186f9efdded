/*
 * Paints the application icon in layers: a rounded square with a sky gradient, a translucent
 * shadow, then the ball. All of it is drawn on a canvas kSupersample times the wanted size, with
 * positions given as fractions of the canvas so that the layout scales. Each later layer is
 * blended over the pixels already there, so the order of the steps matters. Averaging the canvas
 * down at the end softens the hard inside-or-outside edges.
 */
#include "app/AppIcon.h"

#include <algorithm>
#include <cmath>

#include "content/BallPattern.h"
#include "content/BallPicture.h"
#include "platform/render/Color.h"

namespace {

// Drawn this many times larger and averaged down, for smooth edges.
constexpr int kSupersample = 2;

// The shop's classic ball.
constexpr engine::Color kBallColour{1.0f, 0.48f, 0.1f};
constexpr engine::Color kSeamColour{0.12f, 0.1f, 0.1f};
constexpr engine::Color kSkyTop{0.42f, 0.8f, 1.0f};
constexpr engine::Color kSkyBottom{0.12f, 0.42f, 0.88f};
constexpr engine::Color kShadow{0.05f, 0.15f, 0.35f, 0.35f};

// Straight-alpha "over".
engine::Color Over(const engine::Color& top, const engine::Color& below) {
  const float a = top.a + below.a * (1.0f - top.a);
  // Where both layers are fully clear, the mix below would divide by zero.
  if (a <= 0.0f) return engine::Color::Clear();
  const auto mix = [&](float t, float b) { return (t * top.a + b * below.a * (1.0f - top.a)) / a; };
  return {mix(top.r, below.r), mix(top.g, below.g), mix(top.b, below.b), a};
}

// Measures the distance to the nearest point of the inner square that holds the corner centres.
// With side 100 and radius 22, (50, 3) is 19 away and inside, while (1, 1) is about 29.7 away and
// cut off. The radius must not exceed half the side, or clamp would get its bounds reversed.
bool InsideRoundedSquare(float x, float y, float side, float radius) {
  const float cx = std::clamp(x, radius, side - radius);
  const float cy = std::clamp(y, radius, side - radius);
  return std::hypot(x - cx, y - cy) <= radius;
}

// Averages each block of factor-by-factor pixels, weighting colour by alpha.
engine::Image Downsampled(const engine::Image& large, int factor) {
  const int size = large.Width() / factor;
  engine::Image small(size, size);
  const float count = static_cast<float>(factor * factor);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      float r = 0, g = 0, b = 0, a = 0;
      for (int dy = 0; dy < factor; ++dy) {
        for (int dx = 0; dx < factor; ++dx) {
          const engine::Color c = large.Pixel(x * factor + dx, y * factor + dy);
          r += c.r * c.a;
          g += c.g * c.a;
          b += c.b * c.a;
          a += c.a;
        }
      }
      // Colour is divided by the summed alpha, but alpha by the pixel count. Two opaque and two
      // clear pixels give the opaque colour at alpha 0.5, so edges fade without darkening. A block
      // that is wholly clear is skipped, as its alpha sum is zero.
      if (a > 0.0f) small.SetPixel(x, y, {r / a, g / a, b / a, a / count});
    }
  }
  return small;
}

}  // namespace

engine::Image AppIcon::Draw(int size) {
  size = std::clamp(size, kMinSize, kMaxSize);
  const int side = size * kSupersample;
  const float s = static_cast<float>(side);
  // A little room round the square, as desktop icons have.
  const float margin = s * 0.04f;
  const float square = s - 2.0f * margin;
  const float radius = square * 0.22f;

  engine::Image image(side, side);
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      // Samples at the pixel's centre, measured from the square's corner; pixels in the margin
      // fall outside and stay unpainted.
      const float px = static_cast<float>(x) + 0.5f - margin;
      const float py = static_cast<float>(y) + 0.5f - margin;
      if (!InsideRoundedSquare(px, py, square, radius)) continue;
      image.SetPixel(x, y, engine::Color::Lerp(kSkyTop, kSkyBottom, py / square));
    }
  }

  // On a canvas of 512 the ball is 307 wide, with its left edge at 102 and its top at 72.
  const int ballSize = static_cast<int>(std::lround(s * 0.6f));
  const int ballLeft = (side - ballSize) / 2;
  const int ballTop = static_cast<int>(std::lround(s * 0.14f));

  // A shadow on the ground below the ball.
  const float shadowX = s * 0.5f;
  const float shadowY = static_cast<float>(ballTop + ballSize) + s * 0.06f;
  const float shadowRx = static_cast<float>(ballSize) * 0.42f;
  const float shadowRy = s * 0.045f;
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      // Scaled by the radii, the ellipse becomes a unit circle, so one comparison with 1 decides.
      const float u = (static_cast<float>(x) + 0.5f - shadowX) / shadowRx;
      const float v = (static_cast<float>(y) + 0.5f - shadowY) / shadowRy;
      if (u * u + v * v > 1.0f) continue;
      image.SetPixel(x, y, Over(kShadow, image.Pixel(x, y)));
    }
  }

  const engine::Sprite ball = content::BallPicture::Draw("Icon Ball", content::BallPattern::Seams,
                                                         kBallColour, kSeamColour, ballSize);
  const engine::Image& picture = *ball.GetImage();
  for (int y = 0; y < picture.Height(); ++y) {
    for (int x = 0; x < picture.Width(); ++x) {
      const engine::Color c = picture.Pixel(x, y);
      if (c.a <= 0.0f) continue;
      // Moves from the picture's own coordinates to the canvas; the ball's partly clear edge
      // pixels blend with the sky.
      const int ix = ballLeft + x;
      const int iy = ballTop + y;
      image.SetPixel(ix, iy, Over(c, image.Pixel(ix, iy)));
    }
  }
  return Downsampled(image, kSupersample);
}
