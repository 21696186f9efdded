#include <vector>

#include <gtest/gtest.h>

#include "ui/CarouselPath.h"

namespace {

using Nuboworks::Panels::CarouselPath;

// Five places a hundred apart along x: a polyline of 400.
const std::vector<glm::vec2> kRow{{0, 0}, {100, 0}, {200, 0}, {300, 0}, {400, 0}};

TEST(CarouselPathTest, AFinitePathRunsThroughThePlacesEvenly) {
  CarouselPath path;
  ASSERT_TRUE(path.SetPath(kRow, false, 0.5f, true, true));
  EXPECT_FLOAT_EQ(path.Magnitude(), 400);
  ASSERT_EQ(path.Points().size(), 5u);
  EXPECT_FLOAT_EQ(path.Points()[1].ParametricPosition, 0.25f);
  EXPECT_TRUE(path.Segments().front().IsFirst);
  EXPECT_TRUE(path.Segments().back().IsLast);
  EXPECT_NEAR(path.GetPosition(0.625f).x, 250, 1e-3f);
  // Past the ends the end segments go on, so dragged items keep their spacing.
  EXPECT_NEAR(path.GetPosition(-0.25f).x, -100, 1e-3f);
  EXPECT_NEAR(path.GetPosition(1.5f).x, 600, 1e-3f);
  EXPECT_NEAR(path.GetParametricPosition({150, 40}), 0.375f, 1e-6f);
  EXPECT_NEAR(path.GetParametricPosition({-80, 0}), 0.0f, 1e-6f) << "the nearest point is the end";
  EXPECT_EQ(path.GetPathPoint({150, 40}), glm::vec2(150, 0));
}

TEST(CarouselPathTest, UnevenPlacesKeepTheirLengthsUnlessToldToSpaceEvenly) {
  const std::vector<glm::vec2> places{{0, 0}, {100, 0}, {400, 0}};
  CarouselPath kept;
  ASSERT_TRUE(kept.SetPath(places, false, 0.5f, true, false));
  EXPECT_FLOAT_EQ(kept.Points()[1].ParametricPosition, 0.25f);
  CarouselPath even;
  ASSERT_TRUE(even.SetPath(places, false, 0.5f, true, true));
  EXPECT_FLOAT_EQ(even.Points()[1].ParametricPosition, 0.5f);
  EXPECT_NEAR(even.GetPosition(0.25f).x, 50, 1e-3f);
}

TEST(CarouselPathTest, AnInfinitePathRunsOnPastBothEnds) {
  // Five items, spaced by their average: each end grows by an eighth of the polyline (half a
  // gap), the length by a quarter, and the items sit evenly over one turn.
  CarouselPath path;
  ASSERT_TRUE(path.SetPath(kRow, true, 0.5f, true, true));
  EXPECT_FLOAT_EQ(path.Magnitude(), 500);
  ASSERT_EQ(path.Points().size(), 7u);
  EXPECT_EQ(path.Points().front().Position, glm::vec2(-50, 0));
  EXPECT_EQ(path.Points().back().Position, glm::vec2(450, 0));
  EXPECT_FLOAT_EQ(path.Points()[1].ParametricPosition, 0.1f);
  EXPECT_FLOAT_EQ(path.Points()[5].ParametricPosition, 0.9f);
  // The authored share instead: half the polyline in all, a quarter at each end.
  CarouselPath authored;
  ASSERT_TRUE(authored.SetPath(kRow, true, 0.5f, false, false));
  EXPECT_FLOAT_EQ(authored.Magnitude(), 600);
  EXPECT_EQ(authored.Points().front().Position, glm::vec2(-100, 0));
  EXPECT_FLOAT_EQ(authored.Points()[1].ParametricPosition, 100.0f / 600.0f);
}

TEST(CarouselPathTest, TooFewPlacesOrNoLengthMakeNoPath) {
  CarouselPath path;
  EXPECT_FALSE(path.SetPath({{5, 5}}, false, 0.5f, true, true));
  EXPECT_FALSE(path.SetPath({{5, 5}, {5, 5}, {5, 5}}, true, 0.5f, true, true));
  EXPECT_TRUE(path.Empty());
  EXPECT_EQ(path.GetPosition(0.5f), glm::vec2(0.0f));
}

}  // namespace
