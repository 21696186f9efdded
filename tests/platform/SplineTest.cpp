#include <cmath>

#include <gtest/gtest.h>

#include "platform/render/Mesh.h"
#include "platform/scene/Scene.h"
#include "platform/spline/Spline.h"
#include "platform/spline/TubeGenerator.h"
#include "support/SceneFixture.h"

namespace {

using testing_support::SceneFixture;

class SplineTest : public SceneFixture {
 protected:
  // An L: 4 along +z, then 3 up; a tube of radius 0.5 along it, one level down.
  engine::Spline& MakeL() {
    auto& path = Create("Path");
    path.GetTransform().SetPosition({10.0f, 0.0f, 0.0f});
    auto& spline = path.AddComponent<engine::Spline>();
    spline.SetPoints({{0, 0, 0}, {0, 0, 4}, {0, 3, 4}});
    return spline;
  }
  engine::TubeGenerator& TubeOn(engine::Spline& spline) {
    auto& tube = Create("Tube", &spline.Object());
    auto& generator = tube.AddComponent<engine::TubeGenerator>();
    generator.SetSegments(8);
    generator.SetRings(33);
    generator.Rebuild();
    return generator;
  }
  // The tube's vertices at one ring, in world space, by their distance from the path's point.
  static float RingRadius(const engine::TubeGenerator& tube, int ring) {
    const auto& vertices = tube.GetMesh()->Vertices();
    const float f = static_cast<float>(ring) / static_cast<float>(tube.Rings() - 1);
    const glm::vec3 centre = tube.GetSpline()->Position(f);
    float sum = 0.0f;
    for (int j = 0; j < tube.Segments(); ++j) {
      const glm::vec3 v = vertices.at(static_cast<std::size_t>(ring * tube.Segments() + j));
      sum += glm::length(tube.GetTransform().TransformPoint(v) - centre);
    }
    return sum / static_cast<float>(tube.Segments());
  }
};

TEST_F(SplineTest, PlacesAreFractionsOfTheLengthAndFollowTheObject) {
  engine::Spline& spline = MakeL();
  const float length = spline.Length();
  EXPECT_GT(length, 6.9f);  // at least the chords' 7, a rounded corner
  EXPECT_LT(length, 7.5f);
  EXPECT_LT(glm::length(spline.Position(0.0f) - glm::vec3(10, 0, 0)), 1e-4f);
  EXPECT_LT(glm::length(spline.Position(1.0f) - glm::vec3(10, 3, 4)), 1e-4f);
  // Out of range clamps to the ends.
  EXPECT_LT(glm::length(spline.Position(-1.0f) - spline.Position(0.0f)), 1e-5f);
  EXPECT_LT(glm::length(spline.Position(2.0f) - spline.Position(1.0f)), 1e-5f);
  // Equal steps of the fraction are equal steps of distance along the path.
  constexpr int kSteps = 50;
  for (int i = 0; i < kSteps; ++i) {
    const float a = static_cast<float>(i) / kSteps;
    const float b = static_cast<float>(i + 1) / kSteps;
    EXPECT_NEAR(glm::length(spline.Position(b) - spline.Position(a)), length / kSteps,
                0.02f * length / kSteps)
        << a;
  }
  // Heading along +z at the start, up at the end, unit length everywhere.
  EXPECT_GT(spline.Tangent(0.0f).z, 0.99f);
  EXPECT_GT(spline.Tangent(1.0f).y, 0.99f);
  EXPECT_NEAR(glm::length(spline.Tangent(0.5f)), 1.0f, 1e-4f);
}

TEST_F(SplineTest, TooFewPointsMakeNoPathAndNothingBreaks) {
  auto& object = Create("Dot");
  auto& spline = object.AddComponent<engine::Spline>();
  EXPECT_EQ(spline.Length(), 0.0f);
  EXPECT_EQ(spline.Position(0.5f), glm::vec3(0.0f));
  spline.SetPoints({{1, 2, 3}});
  EXPECT_EQ(spline.Position(0.7f), glm::vec3(1, 2, 3));
  EXPECT_EQ(spline.Tangent(0.7f), glm::vec3(0, 0, 1));
  // Two points on top of each other: no length, no division by it.
  spline.SetPoints({{1, 2, 3}, {1, 2, 3}});
  EXPECT_EQ(spline.Position(0.7f), glm::vec3(1, 2, 3));
  engine::TubeGenerator& tube = TubeOn(spline);
  EXPECT_EQ(tube.GetMesh()->TriangleCount(), 0u);
}

TEST_F(SplineTest, TheTubeWrapsThePathWithOutwardFaces) {
  engine::TubeGenerator& tube = TubeOn(MakeL());
  tube.GetTransform().SetLocalPosition({0.0f, -1.0f, 0.0f});
  tube.Rebuild();
  const engine::Mesh& mesh = *tube.GetMesh();
  ASSERT_EQ(mesh.Vertices().size(), 8u * 33u);
  EXPECT_EQ(mesh.TriangleCount(), 8u * 32u * 2u);
  for (int ring : {0, 16, 32})
    EXPECT_NEAR(RingRadius(tube, ring), 0.5f, 1e-3f) << ring;
  // Every face looks away from the path (the winding the renderer culls by).
  const auto& v = mesh.Vertices();
  const auto& tris = mesh.Triangles();
  for (std::size_t k = 0; k < tris.size(); k += 3) {
    const glm::vec3 a = v[tris[k]], b = v[tris[k + 1]], c = v[tris[k + 2]];
    const glm::vec3 out = glm::cross(b - a, c - a);
    const glm::vec3 centre = (a + b + c) / 3.0f;
    const float f = static_cast<float>(k / 3 / 16) / 32.0f + 0.5f / 32.0f;
    const glm::vec3 axis = tube.GetTransform().InverseTransformPoint(tube.GetSpline()->Position(f));
    ASSERT_GT(glm::dot(out, centre - axis), 0.0f) << "triangle " << k / 3;
  }
}

TEST_F(SplineTest, ASizeKeySwellsItsCentreBandAndMovesWithItsFractions) {
  engine::TubeGenerator& tube = TubeOn(MakeL());
  const std::size_t key = tube.AddSizeKey(0.0f, 0.5f);
  tube.SizeKeys()[key].size = 0.6f;
  tube.SizeKeys()[key].centreStart = 0.33f;
  tube.SizeKeys()[key].centreEnd = 0.66f;
  const struct {
    float fraction;
    float radius;
  } cases[] = {
      {0.25f, 0.8f},  // in the band: 0.5 * 1.6
      {0.0f, 0.5f},   // the key's edges
      {0.5f, 0.5f},
      {0.75f, 0.5f},  // past the key
  };
  for (const auto& c : cases)
    EXPECT_NEAR(tube.RadiusAt(c.fraction), c.radius, 1e-4f) << c.fraction;
  const float edge = tube.RadiusAt(0.08f);
  EXPECT_GT(edge, 0.5f);
  EXPECT_LT(edge, 0.8f);

  // The mesh shows the swelling only once rebuilt, and it follows the key.
  EXPECT_NEAR(RingRadius(tube, 8), 0.5f, 1e-3f);
  tube.Rebuild();
  EXPECT_NEAR(RingRadius(tube, 8), 0.8f, 1e-3f);
  tube.SizeKeys()[key].start = 0.5f;
  tube.SizeKeys()[key].end = 1.0f;
  tube.Rebuild();
  EXPECT_NEAR(RingRadius(tube, 8), 0.5f, 1e-3f);
  EXPECT_NEAR(RingRadius(tube, 24), 0.8f, 1e-3f);
}

}  // namespace
