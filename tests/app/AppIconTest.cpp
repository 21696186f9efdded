#include "app/AppIcon.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

TEST(AppIconTest, ABallOnARoundedSquareClearInTheCorners) {
  const engine::Image icon = AppIcon::Draw(256);
  ASSERT_EQ(icon.Width(), 256);
  ASSERT_EQ(icon.Height(), 256);

  // Outside the rounded corners, nothing.
  for (const auto& [x, y] : {std::pair{0, 0}, {255, 0}, {0, 255}, {255, 255}, {12, 12}}) {
    EXPECT_EQ(icon.Pixel(x, y).a, 0.0f) << x << "," << y;
  }
  // The sky at the square's left edge, half-way down.
  const engine::Color sky = icon.Pixel(20, 128);
  EXPECT_EQ(sky.a, 1.0f);
  EXPECT_GT(sky.b, sky.r);
  // The ball's orange left of its vertical seam, in its upper half.
  const engine::Color ball = icon.Pixel(100, 90);
  EXPECT_EQ(ball.a, 1.0f);
  EXPECT_GT(ball.r, ball.g);
  EXPECT_GT(ball.g, ball.b);

  // Smoothed edges: the corner's curve has pixels between clear and opaque.
  bool partial = false;
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      const float a = icon.Pixel(x, y).a;
      partial = partial || (a > 0.0f && a < 1.0f);
    }
  }
  EXPECT_TRUE(partial);
}

TEST(AppIconTest, SizesAreClamped) {
  for (const auto& [asked, got] :
       {std::pair{4, AppIcon::kMinSize}, {48, 48}, {4096, AppIcon::kMaxSize}}) {
    const engine::Image icon = AppIcon::Draw(asked);
    EXPECT_EQ(icon.Width(), got) << asked;
    EXPECT_EQ(icon.Height(), got) << asked;
  }
}

}  // namespace
