/*
 * Checks the random ranges by drawing from them many times and testing properties that hold for
 * any seed: bounds, the set of values reached and the relation between components. One test
 * reseeds the shared generator to show that the ranges draw from it. Clamping is checked from a
 * table, with reversed, empty and non-finite input.
 */
#include <cmath>
#include <limits>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "feedback/RangeFloat.h"
#include "feedback/RangeInt.h"
#include "feedback/RangeVector2.h"
#include "feedback/RangeVector3.h"
#include "platform/scene/Random.h"
#include "platform/scene/Scene.h"
#include "support/SceneFixture.h"

namespace {

using RangeTest = testing_support::SceneFixture;

TEST_F(RangeTest, IntegerDrawsExcludeTheUpperBound) {
  struct Case {
    int min;
    int max;
    std::set<int> possible;
  };
  // The upper bound is left out, so 0..3 gives 0, 1 or 2; when the bounds are equal or reversed
  // the draw is the first bound.
  const std::vector<Case> cases = {
      {4, 4, {4}},
      {7, 3, {7}},
      {0, 3, {0, 1, 2}},
      {-2, 1, {-2, -1, 0}},
  };
  for (const auto& c : cases) {
    const RangeInt range(c.min, c.max);
    std::set<int> seen;
    // With at most three possible values, 500 draws practically cannot miss one.
    for (int i = 0; i < 500; ++i)
      seen.insert(range.GetRandom());
    EXPECT_EQ(seen, c.possible) << c.min << ".." << c.max;
  }
}

TEST_F(RangeTest, DrawsComeFromTheSharedGenerator) {
  const RangeFloat floats(-2.0f, 5.0f);
  const RangeInt ints(0, 100);
  engine::Random::InitState(42);
  const float f = floats.GetRandom();
  const int i = ints.GetRandom();
  // The same seed replays the same sequence, so the direct calls must match in the same order:
  // first the float, then the integer.
  engine::Random::InitState(42);
  EXPECT_EQ(f, engine::Random::Range(-2.0f, 5.0f));
  EXPECT_EQ(i, engine::Random::Range(0, 100));
}

TEST_F(RangeTest, FloatDrawsStayInsideBothEnds) {
  const RangeFloat range(1.5f, 2.5f);
  for (int i = 0; i < 500; ++i) {
    const float value = range.GetRandom();
    ASSERT_GE(value, 1.5f);
    ASSERT_LE(value, 2.5f);
  }
  EXPECT_EQ(RangeFloat(3.0f, 3.0f).GetRandom(), 3.0f);
}

TEST_F(RangeTest, Clamp) {
  struct Case {
    RangeFloat range;
    float value;
    float expected;
  };
  const std::vector<Case> cases = {
      {{0.0f, 1.0f}, 0.25f, 0.25f},
      {{0.0f, 1.0f}, -3.0f, 0.0f},
      {{0.0f, 1.0f}, 7.0f, 1.0f},
      {{0.0f, 1.0f}, 1.0f, 1.0f},
      {{5.0f, 2.0f}, 9.0f, 5.0f},  // bounds the wrong way round
      {{5.0f, 2.0f}, 0.0f, 2.0f},
      {{0.0f, 1.0f}, std::numeric_limits<float>::quiet_NaN(), 0.0f},
      {{}, 4.0f, 0.0f},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.range.Clamp(c.value), c.expected)
        << c.value << " in " << c.range.Min << ".." << c.range.Max;
  }
}

// How far along Min..Max each component of p lies.
glm::vec3 Fractions(const RangeVector3& range, const glm::vec3& p) {
  // Max must differ from Min on every axis, or this divides by zero. For example, y = 15 in 10..20
  // gives 0.5.
  return (p - range.Min) / (range.Max - range.Min);
}

TEST_F(RangeTest, VectorDrawsFillTheBoxAndLineDrawsStayOnTheDiagonal) {
  const RangeVector3 range({0.0f, 10.0f, -5.0f}, {1.0f, 20.0f, -4.0f});
  bool offTheDiagonal = false;
  for (int i = 0; i < 100; ++i) {
    const glm::vec3 f = Fractions(range, range.GetRandom());
    for (int axis = 0; axis < 3; ++axis) {
      ASSERT_GE(f[axis], 0.0f);
      ASSERT_LE(f[axis], 1.0f);
    }
    // If one fraction served all axes the three would agree, so a gap above 0.05 in one draw of
    // the hundred is enough.
    offTheDiagonal |= std::abs(f.x - f.y) > 0.05f || std::abs(f.y - f.z) > 0.05f;

    const glm::vec3 line = Fractions(range, range.GetRandomPointOnLine());
    ASSERT_GE(line.x, 0.0f);
    ASSERT_LE(line.x, 1.0f);
    // On the line one fraction serves every axis; the tolerance covers the rounding of the
    // division.
    ASSERT_NEAR(line.x, line.y, 1e-5f);
    ASSERT_NEAR(line.y, line.z, 1e-5f);
  }
  EXPECT_TRUE(offTheDiagonal) << "components are drawn together";
}

TEST_F(RangeTest, TwoDimensionalDrawsTooAndDegenerateBoxesGiveTheirCorner) {
  const RangeVector2 range({-1.0f, 2.0f}, {1.0f, 3.0f});
  for (int i = 0; i < 100; ++i) {
    const glm::vec2 p = range.GetRandom();
    ASSERT_TRUE(p.x >= -1.0f && p.x <= 1.0f && p.y >= 2.0f && p.y <= 3.0f);
    const glm::vec2 q = range.GetRandomPointOnLine();
    // x spans 2 from -1 and y spans 1 from 2, so the midpoint x = 0 needs y = 2.5: both sides are
    // 0.5.
    ASSERT_NEAR(q.y - 2.0f, (q.x + 1.0f) / 2.0f, 1e-5f);
  }
  const RangeVector3 corner({1.0f, 2.0f, 3.0f}, {1.0f, 2.0f, 3.0f});
  EXPECT_EQ(corner.GetRandom(), glm::vec3(1.0f, 2.0f, 3.0f));
  EXPECT_EQ(corner.GetRandomPointOnLine(), glm::vec3(1.0f, 2.0f, 3.0f));
  EXPECT_EQ(RangeVector2().GetRandom(), glm::vec2(0.0f));
}

}  // namespace
