/*
 * Checks the two MathUtil helpers against tables of known results: the cosine of the angle between
 * two vectors, in 3D and 2D, and the ground direction for an angle in degrees. The tables lean on
 * inputs where plain float arithmetic breaks down, such as zero, huge, tiny and non-finite values.
 */
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "feedback/MathUtil.h"
#include "platform/log/Log.h"

namespace {

using glm::vec2;
using glm::vec3;

TEST(MathUtilTest, ProjectionValueIsTheCosineOfTheAngle) {
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  constexpr float kBig = 3e38f;  // squares overflow a float
  struct Case {
    std::string name;
    vec3 a;
    vec3 b;
    float expected;
  };
  const std::vector<Case> cases = {
      {"same direction, other length", {0, 2, 0}, {0, 5, 0}, 1.0f},
      {"opposite", {1, 1, 0}, {-3, -3, 0}, -1.0f},
      {"perpendicular", {1, 0, 0}, {0, 4, 0}, 0.0f},
      {"45 degrees", {1, 0, 0}, {1, 1, 0}, std::sqrt(0.5f)},
      {"first is zero", {0, 0, 0}, {1, 2, 3}, 0.0f},
      {"both zero", {0, 0, 0}, {0, 0, 0}, 0.0f},
      {"huge", {kBig, kBig, 0}, {kBig, 0, 0}, std::sqrt(0.5f)},
      {"tiny", {1e-30f, 0, 0}, {1e-30f, 1e-30f, 0}, std::sqrt(0.5f)},
      {"not a number", {kNaN, 0, 0}, {1, 0, 0}, 0.0f},
  };
  for (const auto& c : cases) {
    const float value = MathUtil::GetProjectionValue(c.a, c.b);
    EXPECT_NEAR(value, c.expected, 1e-6f) << c.name;
    // A cosine even slightly outside -1..1 would turn into NaN in std::acos.
    EXPECT_LE(std::abs(value), 1.0f) << c.name;
    // Dropping z keeps the expected value, since the only vector with a z part is paired with a
    // zero vector.
    const float flat = MathUtil::GetProjectionValue(vec2(c.a), vec2(c.b));
    EXPECT_NEAR(flat, c.expected, 1e-6f) << c.name << " (2D)";
  }
}

TEST(MathUtilTest, DirectionFromAngleTurnsFromForwardTowardsRight) {
  struct Case {
    float angle;
    float localRotation;
    vec3 expected;
  };
  const std::vector<Case> cases = {
      {0, 0, {0, 0, 1}},     {90, 0, {1, 0, 0}},     {45, 45, {1, 0, 0}},
      {180, 0, {0, 0, -1}},  {-90, 0, {-1, 0, 0}},   {30, -30, {0, 0, 1}},
      {3600, 90, {1, 0, 0}}, {3.6e9f, 0, {0, 0, 1}},  // ten million whole turns
  };
  for (const auto& c : cases) {
    const vec3 d = MathUtil::GetDirectionFromAngle(c.angle, c.localRotation);
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_NEAR(d[axis], c.expected[axis], 1e-6f) << c.angle << " + " << c.localRotation;
    }
  }
}

TEST(MathUtilTest, AnAngleThatIsNotANumberGivesForward) {
  engine::ScopedLogCapture log;
  EXPECT_EQ(MathUtil::GetDirectionFromAngle(std::numeric_limits<float>::quiet_NaN(), 0),
            vec3(0, 0, 1));
  EXPECT_EQ(MathUtil::GetDirectionFromAngle(0, std::numeric_limits<float>::infinity()),
            vec3(0, 0, 1));
  EXPECT_EQ(log.Lines().size(), 2u);
}

}  // namespace
