/*
 * Checks that a seeded generator repeats its sequence, that a saved state replays it, and that
 * draws keep to their range: integers exclude the upper end, floats may reach it.
 */
#include <gtest/gtest.h>

#include "platform/scene/Random.h"

namespace {

using engine::RandomGenerator;

TEST(RandomTest, SameSeedSameSequenceAndStateRoundTrips) {
  RandomGenerator a(42);
  RandomGenerator b(42);
  for (int i = 0; i < 100; ++i)
    ASSERT_EQ(a.NextUInt(), b.NextUInt());

  const auto saved = a.State();
  const float x = a.Value();
  const int y = a.Range(0, 1000);
  a.SetState(saved);
  EXPECT_EQ(a.Value(), x);
  EXPECT_EQ(a.Range(0, 1000), y);
  EXPECT_NE(RandomGenerator(1).NextUInt(), RandomGenerator(2).NextUInt());
}

TEST(RandomTest, RangesKeepToTheirEnds) {
  RandomGenerator g(7);
  bool sawLow = false;
  bool sawHighMinusOne = false;
  // Only five integers are possible, -2 to 2, so 20000 draws leave practically no chance of
  // missing either end.
  for (int i = 0; i < 20000; ++i) {
    const int v = g.Range(-2, 3);
    ASSERT_GE(v, -2);
    ASSERT_LT(v, 3);
    sawLow |= v == -2;
    sawHighMinusOne |= v == 2;
    const float f = g.Range(1.5f, 2.5f);
    ASSERT_GE(f, 1.5f);
    ASSERT_LE(f, 2.5f);
    const float u = g.Value();
    ASSERT_GE(u, 0.0f);
    ASSERT_LE(u, 1.0f);
  }
  EXPECT_TRUE(sawLow);
  EXPECT_TRUE(sawHighMinusOne);
  EXPECT_EQ(g.Range(4, 4), 4);
  // A reversed range gives its first argument, as an empty one does.
  EXPECT_EQ(g.Range(5, 1), 5);
  EXPECT_EQ(g.Range(3.0f, 3.0f), 3.0f);
  // The full int span neither overflows nor leaves the range.
  const int wide = g.Range(INT32_MIN, INT32_MAX);
  EXPECT_LT(wide, INT32_MAX);
}

}  // namespace
