/*
 * Checks how an interval picks its two markers from a pivot's children, and what its positions,
 * vectors and distance come to when a marker is missing, given by hand or destroyed. Building from
 * the pivot alone searches at once, so the children must exist by then; the constructor taking
 * three transforms is followed by Initialize. A marker that was not found reads as the pivot
 * itself, while one destroyed later reads as null.
 */
#include <gtest/gtest.h>

#include "generation/DoublePointInterval.h"
#include "support/SceneFixture.h"

namespace {

using engine::SceneObject;

class DoublePointIntervalTest : public testing_support::SceneFixture {};

TEST_F(DoublePointIntervalTest, MarkersAreFoundByTrimmedLowerCaseNames) {
  struct Case {
    std::vector<std::string> children;
    std::string beginning;  // name of the expected object; "" for the pivot
    std::string ending;
  };
  const std::vector<Case> cases = {
      {{"  START  ", "End"}, "  START  ", "End"},
      {{"Beginning", "Ending"}, "Beginning", "Ending"},
      {{"\tbeginning\n", " ENDING"}, "\tbeginning\n", " ENDING"},
      {{"Start", "Beginning", "end", "Ending"}, "Beginning", "Ending"},  // later ones win
      {{"Starting", "Endpoint", "Begin"}, "", ""},                       // no exact match
      {{"End"}, "", "End"},
      {{}, "", ""},
  };
  for (const Case& c : cases) {
    SceneObject& pivot = Create("Pivot");
    pivot.GetTransform().SetPosition({1, 2, 3});
    for (std::size_t i = 0; i < c.children.size(); ++i) {
      Create(c.children[i], &pivot).GetTransform().SetLocalPosition({0, 0, float(i + 1)});
    }
    const DoublePointInterval interval(pivot.GetTransform());
    // The pivot stands in for a marker that was not found, so it maps to the table's empty name.
    const auto nameOf = [&](engine::Transform* t) {
      return t == &pivot.GetTransform() ? std::string() : t->Object().Name();
    };
    ASSERT_NE(interval.Beginning(), nullptr);
    ASSERT_NE(interval.Ending(), nullptr);
    EXPECT_EQ(nameOf(interval.Beginning()), c.beginning) << c.beginning << "|" << c.ending;
    EXPECT_EQ(nameOf(interval.Ending()), c.ending) << c.beginning << "|" << c.ending;
    // The cases share one scene; the step finishes the destruction before the next case creates
    // its pivot.
    GetScene().Destroy(pivot);
    Step();
  }
}

TEST_F(DoublePointIntervalTest, DerivedVectorsAndDistance) {
  SceneObject& pivot = Create("Pivot");
  pivot.GetTransform().SetPosition({1, 0, 10});
  Create("Start", &pivot).GetTransform().SetLocalPosition({0, 0, -2});
  Create("End", &pivot).GetTransform().SetLocalPosition({0, 3, 2});
  const DoublePointInterval interval(pivot.GetTransform());
  EXPECT_EQ(interval.VectorFromBeginningToPivot(), glm::vec3(0, 0, 2));
  EXPECT_EQ(interval.VectorFromPivotToEnding(), glm::vec3(0, 3, 2));
  // Start lies at (1, 0, 8) and End at (1, 3, 12), so the difference is (0, 3, 4) and its length
  // 5.
  EXPECT_FLOAT_EQ(interval.Distance(), 5.0f);

  // A plain pivot has a zero-length interval.
  const DoublePointInterval plain(Create("Plain").GetTransform());
  EXPECT_EQ(plain.Beginning(), plain.Pivot());
  EXPECT_EQ(plain.Ending(), plain.Pivot());
  EXPECT_FLOAT_EQ(plain.Distance(), 0.0f);
}

TEST_F(DoublePointIntervalTest, GivenPointsAreKeptAndASetPairIsNotSearched) {
  SceneObject& pivot = Create("Pivot");
  SceneObject& a = Create("A", &pivot);
  SceneObject& b = Create("B", &pivot);
  // A search by name would pick these two, so getting a and b back shows that a complete pair is
  // left alone.
  Create("Start", &pivot);
  Create("End", &pivot);
  DoublePointInterval interval(&pivot.GetTransform(), &a.GetTransform(), &b.GetTransform());
  interval.Initialize();
  EXPECT_EQ(interval.Beginning(), &a.GetTransform());
  EXPECT_EQ(interval.Ending(), &b.GetTransform());

  // No pivot: nothing to search, and the points read as the origin.
  DoublePointInterval empty;
  empty.Initialize();
  EXPECT_EQ(empty.Pivot(), nullptr);
  EXPECT_EQ(empty.Beginning(), nullptr);
  EXPECT_EQ(empty.VectorFromBeginningToPivot(), glm::vec3(0));
}

TEST_F(DoublePointIntervalTest, AGoneMarkerReadsAsThePivot) {
  SceneObject& pivot = Create("Pivot");
  pivot.GetTransform().SetPosition({0, 0, 5});
  SceneObject& end = Create("End", &pivot);
  end.GetTransform().SetLocalPosition({0, 0, 4});
  const DoublePointInterval interval(pivot.GetTransform());
  EXPECT_FLOAT_EQ(interval.Distance(), 4.0f);
  GetScene().Destroy(end);
  Step();
  // The pointer turns null, yet the position falls back to the pivot, so both ends meet and the
  // distance drops from 4 to 0.
  EXPECT_EQ(interval.Ending(), nullptr);
  EXPECT_EQ(interval.EndingPosition(), glm::vec3(0, 0, 5));
  EXPECT_FLOAT_EQ(interval.Distance(), 0.0f);
}

}  // namespace
