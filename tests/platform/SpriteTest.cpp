/*
 * Checks sprites whose picture comes from a callback. The size is given up front and the callback
 * runs at the first GetImage, after which copies hand out the same image; a picture of another
 * size is replaced by a blank one and logged.
 */
#include <gtest/gtest.h>

#include "platform/log/Log.h"
#include "platform/render/Image.h"
#include "platform/render/Sprite.h"

namespace {

using engine::Color;
using engine::Image;
using engine::Sprite;

TEST(SpriteTest, APaintedSpriteIsPaintedOnceWhenItsPixelsAreFirstAskedFor) {
  int paints = 0;
  const Sprite sprite = Sprite::Painted(
      "disc", 4, 2,
      [&] {
        ++paints;
        return Image(4, 2, Color(1, 0, 0, 1));
      },
      2.0f);
  const Sprite copy = sprite;
  ASSERT_TRUE(sprite);
  EXPECT_EQ(sprite.Width(), 4);
  EXPECT_EQ(sprite.Height(), 2);
  EXPECT_FLOAT_EQ(sprite.WorldWidth(), 2.0f);
  EXPECT_FLOAT_EQ(sprite.WorldHeight(), 1.0f);
  // Equality means sharing one painting, not looking alike: the last check has a second sprite of
  // the same size compare unequal.
  EXPECT_EQ(sprite, copy);
  EXPECT_NE(sprite.Serial(), 0u);
  EXPECT_EQ(paints, 0) << "size and identity need no pixels";

  const Image* image = copy.GetImage();
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->Pixel(3, 1), Color(1, 0, 0, 1));
  EXPECT_EQ(sprite.GetImage(), image) << "the copies share one picture";
  EXPECT_EQ(paints, 1);
  EXPECT_FALSE(Sprite::Painted("other", 4, 2, [] { return Image(4, 2); }) == sprite);
}

TEST(SpriteTest, APaintingOfTheWrongSizeOrNoneIsBlank) {
  engine::ScopedLogCapture log;
  const Sprite wrong = Sprite::Painted("wrong", 3, 3, [] { return Image(5, 5, Color::White()); });
  ASSERT_NE(wrong.GetImage(), nullptr);
  EXPECT_EQ(wrong.GetImage()->Width(), 3);
  EXPECT_EQ(wrong.GetImage()->Pixel(1, 1), Color::Clear());
  EXPECT_TRUE(log.Contains("wrong"));
  const Sprite none = Sprite::Painted("none", 0, 3, [] { return Image(); });
  EXPECT_FALSE(none);
  EXPECT_EQ(none.GetImage(), nullptr);
  // A sprite with no pixels still answers 1, not 0, as its world width.
  EXPECT_FLOAT_EQ(none.WorldWidth(), 1.0f);
}

}  // namespace
