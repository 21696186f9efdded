// The window's opening size and the game's part of it; needs no display.
#include <gtest/gtest.h>

#include "platform/render/Window.h"

namespace {

TEST(WindowFitTest, ShrinksToTheDisplayKeepingItsShape) {
  struct Case {
    glm::ivec2 wanted, usable, expected;
  };
  const Case cases[] = {
      {{540, 960}, {1280, 1024}, {540, 960}},                                         // fits
      {{540, 960}, {1920, 1040}, {540, 960}}, {{540, 960}, {1366, 720}, {405, 720}},  // too tall
      {{540, 960}, {400, 2000}, {400, 711}},                                          // too wide
      {{540, 960}, {0, 0}, {540, 960}},  // display unknown
      {{0, -5}, {800, 600}, {1, 1}},     // nonsense asked for
  };
  for (const Case& c : cases) {
    const glm::ivec2 got = engine::FitWindowSize(c.wanted, c.usable);
    EXPECT_EQ(got, c.expected) << c.wanted.x << "x" << c.wanted.y << " on " << c.usable.x << "x"
                               << c.usable.y;
  }
}

TEST(WindowFitTest, TheGameKeepsAnUprightPhonesShapeInsideTheDrawable) {
  struct Case {
    glm::ivec2 drawable;
    engine::ScreenArea expected;
  };
  const Case cases[] = {
      {{540, 960}, {{0, 0}, {540, 960}}},     // exactly 9:16
      {{500, 1200}, {{0, 0}, {500, 1200}}},   // taller: all of it
      {{1080, 960}, {{270, 0}, {540, 960}}},  // wider: centred, bars beside
      {{1920, 1080}, {{656, 0}, {607, 1080}}},
      {{541, 960}, {{0, 0}, {540, 960}}},  // a pixel too wide
      {{0, 0}, {{0, 0}, {1, 1}}},          // minimised to nothing
  };
  for (const Case& c : cases) {
    EXPECT_EQ(engine::GameArea(c.drawable), c.expected) << c.drawable.x << "x" << c.drawable.y;
  }
}

}  // namespace
