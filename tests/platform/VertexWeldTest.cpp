#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "platform/physics/VertexWeld.h"

namespace {

using engine::WeldVertices;

// The plain weld the grid must agree with: each vertex against every point kept before it.
engine::WeldedVertices WeldByComparingAll(const std::vector<glm::vec3>& vertices, float distance) {
  engine::WeldedVertices out;
  for (const glm::vec3& v : vertices) {
    auto found = static_cast<std::uint32_t>(out.points.size());
    for (std::uint32_t p = 0; p < out.points.size(); ++p) {
      if (glm::length(out.points[p] - v) < distance) {
        found = p;
        break;
      }
    }
    if (found == out.points.size()) out.points.push_back(v);
    out.pointOf.push_back(found);
  }
  return out;
}

void ExpectSameWeld(const std::vector<glm::vec3>& vertices, float distance) {
  const auto grid = WeldVertices(vertices, distance);
  const auto all = WeldByComparingAll(vertices, distance);
  EXPECT_EQ(grid.pointOf, all.pointOf);
  ASSERT_EQ(grid.points.size(), all.points.size());
  for (std::size_t i = 0; i < all.points.size(); ++i) {
    // Bitwise: NaN points included.
    EXPECT_EQ(0, std::memcmp(&grid.points[i], &all.points[i], sizeof(glm::vec3))) << i;
  }
}

TEST(VertexWeld, JoinsTheFirstNearPointAndKeepsTheOthersApart) {
  const float d = 0.1f;
  // b is near a; c is near b but not near a, and b was welded away, so c stands alone.
  const glm::vec3 a(0.0f), b(0.08f, 0.0f, 0.0f), c(0.16f, 0.0f, 0.0f);
  const auto welded = WeldVertices({a, b, c, a, glm::vec3(0.0f, 0.0f, 0.05f)}, d);
  EXPECT_EQ(welded.pointOf, (std::vector<std::uint32_t>{0, 0, 1, 0, 0}));
  ASSERT_EQ(welded.points.size(), 2u);
  EXPECT_EQ(welded.points[1], c);
}

TEST(VertexWeld, AgreesWithComparingEveryPairOnRepeatedAndOddVertices) {
  std::mt19937 random(7);
  const float d = 1e-2f;
  // Vertices crowded round a few lattice points, so that many are near one another, half of
  // them exact repeats of earlier ones (as a mesh has one copy per face), and some that are not
  // finite, repeated too: a repeat of those is near nothing.
  std::uniform_int_distribution<int> lattice(-2, 2);
  std::uniform_real_distribution<float> jitter(-1.5f * d, 1.5f * d);
  std::vector<glm::vec3> vertices;
  for (int i = 0; i < 600; ++i) {
    if (!vertices.empty() && i % 2 == 0) {
      std::uniform_int_distribution<std::size_t> earlier(0, vertices.size() - 1);
      vertices.push_back(vertices[earlier(random)]);
      continue;
    }
    glm::vec3 v;
    for (int k = 0; k < 3; ++k)
      v[k] = static_cast<float>(lattice(random)) * 4.0f * d + jitter(random);
    vertices.push_back(v);
  }
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  for (const glm::vec3& odd : {glm::vec3(nan, 0.0f, 0.0f), glm::vec3(inf, 0.0f, 0.0f),
                               glm::vec3(0.0f, -0.0f, 0.0f), glm::vec3(0.0f)}) {
    vertices.insert(vertices.begin() + 10, odd);
    vertices.push_back(odd);
  }
  ExpectSameWeld(vertices, d);
  // Nothing welds at a distance of zero, not even exact repeats.
  ExpectSameWeld(vertices, 0.0f);
}

}  // namespace
