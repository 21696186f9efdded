#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "platform/scene/Scene.h"
#include "support/SceneFixture.h"

namespace {

using engine::SceneObject;
using testing_support::SceneFixture;

void ExpectNear(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) {
  EXPECT_TRUE(glm::all(glm::epsilonEqual(a, b, eps)))
      << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", " << b.y << ", " << b.z
      << ")";
}

using TransformTest = SceneFixture;

TEST_F(TransformTest, WorldPlacementComposesDownTheHierarchy) {
  auto& parent = Create("parent");
  parent.GetTransform().SetLocalPosition({10, 0, 0});
  parent.GetTransform().SetLocalEulerAngles({0, 90, 0});
  parent.GetTransform().SetLocalScale({2, 2, 2});
  auto& child = Create("child", &parent);
  child.GetTransform().SetLocalPosition({0, 0, 1});

  // Yaw 90 turns forward (+z) to +x; the parent's scale doubles the offset.
  ExpectNear(child.GetTransform().Position(), {12, 0, 0});
  ExpectNear(child.GetTransform().Forward(), {1, 0, 0});
  ExpectNear(child.GetTransform().LossyScale(), {2, 2, 2});

  child.GetTransform().SetPosition({10, 4, 0});
  ExpectNear(child.GetTransform().LocalPosition(), {0, 2, 0});
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPlacement) {
  auto& a = Create("a");
  a.GetTransform().SetLocalPosition({1, 2, 3});
  a.GetTransform().SetLocalEulerAngles({0, 45, 0});
  a.GetTransform().SetLocalScale({2, 1, 1});
  auto& b = Create("b");
  b.GetTransform().SetPosition({5, 5, 5});
  const glm::quat rotation = b.GetTransform().Rotation();

  b.SetParent(&a);
  ExpectNear(b.GetTransform().Position(), {5, 5, 5});
  EXPECT_NEAR(glm::abs(glm::dot(b.GetTransform().Rotation(), rotation)), 1.0f, 1e-5f);

  b.SetParent(nullptr, false);
  // Without keeping the placement the local values stay as they were under a.
  EXPECT_NE(b.GetTransform().Position(), glm::vec3(5, 5, 5));
}

TEST_F(TransformTest, EulerAnglesRoundTripInDegrees) {
  const glm::vec3 cases[] = {{0, 0, 0}, {30, 0, 0}, {0, 270, 0}, {10, 20, 30}, {45, 180, 90}};
  auto& o = Create("o");
  for (const auto& angles : cases) {
    o.GetTransform().SetEulerAngles(angles);
    const glm::quat back = engine::QuatFromEuler(o.GetTransform().EulerAngles());
    EXPECT_NEAR(glm::abs(glm::dot(back, o.GetTransform().Rotation())), 1.0f, 1e-5f)
        << angles.x << " " << angles.y << " " << angles.z;
  }
  o.GetTransform().SetEulerAngles({0, -90, 0});
  ExpectNear(o.GetTransform().EulerAngles(), {0, 270, 0});
  // Pitch down tilts forward towards -y.
  o.GetTransform().SetEulerAngles({90, 0, 0});
  ExpectNear(o.GetTransform().Forward(), {0, -1, 0});
}

TEST_F(TransformTest, SiblingOrderAndRefusedCycles) {
  auto& root = Create("root");
  auto& a = Create("a", &root);
  auto& b = Create("b", &root);
  auto& c = Create("c", &root);
  c.SetAsFirstSibling();
  EXPECT_EQ(&root.Child(0), &c);
  EXPECT_EQ(a.SiblingIndex(), 1u);
  a.SetSiblingIndex(99);
  EXPECT_EQ(&root.Child(2), &a);
  EXPECT_EQ(&root.Child(1), &b);

  root.SetParent(&a);  // would make a cycle
  EXPECT_EQ(root.Parent(), nullptr);
  EXPECT_EQ(a.Parent(), &root);
}

TEST_F(TransformTest, LookAtPointsForwardAtTheTarget) {
  auto& o = Create("o");
  o.GetTransform().SetPosition({0, 0, 0});
  o.GetTransform().LookAt({0, 0, -5});
  ExpectNear(o.GetTransform().Forward(), {0, 0, -1});
  ExpectNear(o.GetTransform().Up(), {0, 1, 0});
  o.GetTransform().LookAt({3, 0, 0});
  ExpectNear(o.GetTransform().Forward(), {1, 0, 0});
}

// World placement is kept between readings: each reading after a change anywhere above must
// show it, across moves of an ancestor, reparenting and the parent's destruction.
TEST_F(TransformTest, WorldPlacementFollowsEveryChangeAbove) {
  auto& top = Create("top");
  auto& middle = Create("middle", &top);
  auto& leaf = Create("leaf", &middle);
  auto& other = Create("other");
  middle.GetTransform().SetLocalPosition({0, 1, 0});
  leaf.GetTransform().SetLocalPosition({0, 0, 1});
  other.GetTransform().SetLocalPosition({5, 0, 0});
  auto& t = leaf.GetTransform();
  ExpectNear(t.Position(), {0, 1, 1});

  top.GetTransform().SetLocalPosition({1, 0, 0});
  ExpectNear(t.Position(), {1, 1, 1});
  top.GetTransform().SetLocalEulerAngles({0, 90, 0});
  ExpectNear(t.Position(), {2, 1, 0});
  ExpectNear(t.Forward(), {1, 0, 0});
  middle.GetTransform().SetLocalScale({2, 2, 2});
  ExpectNear(t.Position(), {3, 1, 0});
  ExpectNear(glm::vec3(t.LocalToWorld()[3]), {3, 1, 0});

  leaf.SetParent(&other, false);
  ExpectNear(t.Position(), {5, 0, 1});
  ExpectNear(t.Forward(), {0, 0, 1});
  other.GetTransform().SetPosition({0, 0, 0});
  ExpectNear(t.Position(), {0, 0, 1});

  // A new parent made where the destroyed one was still moves its child.
  leaf.SetParent(&middle, false);
  leaf.SetParent(nullptr, true);
  const glm::vec3 alone = t.Position();
  GetScene().Destroy(top);
  Step(1);
  auto& fresh = Create("fresh");
  fresh.GetTransform().SetLocalPosition({0, 7, 0});
  leaf.SetParent(&fresh, false);
  ExpectNear(t.Position(), alone + glm::vec3(0, 7, 0));
}

// A watched transform is listed, once until taken, after every change that can move it: its own
// placement or an ancestor's, its parent, its layer; never for changes beside or below it, and
// not once unwatched or gone.
TEST_F(TransformTest, WatchedTransformsAreListedForEveryChangeThatMovesThem) {
  auto& top = Create("top");
  auto& middle = Create("middle", &top);
  auto& leaf = Create("leaf", &middle);
  auto& below = Create("below", &leaf);
  auto& beside = Create("beside", &middle);
  auto& other = Create("other");
  leaf.GetTransform().Watch();
  const auto taken = [&] {
    std::vector<std::string> names;
    for (const engine::EntityId id : GetScene().TakeMovedObjects()) {
      const auto* o = static_cast<const SceneObject*>(GetScene().Resolve(id));
      names.push_back(o ? o->Name() : "(gone)");
    }
    return names;
  };
  using Names = std::vector<std::string>;
  EXPECT_EQ(taken(), Names{});

  top.GetTransform().SetLocalPosition({1, 0, 0});
  middle.GetTransform().SetLocalEulerAngles({0, 90, 0});
  EXPECT_EQ(taken(), Names{"leaf"});
  leaf.GetTransform().SetLocalScale({2, 2, 2});
  EXPECT_EQ(taken(), Names{"leaf"});
  beside.GetTransform().SetLocalPosition({1, 0, 0});
  below.GetTransform().SetLocalPosition({1, 0, 0});
  other.GetTransform().SetLocalPosition({1, 0, 0});
  middle.SetLayer(3);
  EXPECT_EQ(taken(), Names{});
  leaf.SetLayer(3);
  EXPECT_EQ(taken(), Names{"leaf"});

  // Moved under another parent, it follows that one and no longer the old.
  leaf.SetParent(&other);
  EXPECT_EQ(taken(), Names{"leaf"});
  top.GetTransform().SetLocalPosition({2, 0, 0});
  EXPECT_EQ(taken(), Names{});
  other.GetTransform().SetLocalPosition({3, 0, 0});
  EXPECT_EQ(taken(), Names{"leaf"});
  // So does the subtree it is in when an ancestor is moved.
  other.SetParent(&beside);
  EXPECT_EQ(taken(), Names{"leaf"});
  top.GetTransform().SetLocalPosition({4, 0, 0});
  EXPECT_EQ(taken(), Names{"leaf"});

  // Counted watches: listed until the last is taken back.
  leaf.GetTransform().Watch();
  leaf.GetTransform().Unwatch();
  top.GetTransform().SetLocalPosition({5, 0, 0});
  EXPECT_EQ(taken(), Names{"leaf"});
  leaf.GetTransform().Unwatch();
  top.GetTransform().SetLocalPosition({6, 0, 0});
  EXPECT_EQ(taken(), Names{});

  // A watched object destroyed after it was listed reads as gone, and is not listed again.
  below.GetTransform().Watch();
  top.GetTransform().SetLocalPosition({7, 0, 0});
  GetScene().Destroy(leaf);
  Step(1);
  EXPECT_EQ(taken(), Names{"(gone)"});
  auto& fresh = Create("fresh", &other);
  top.GetTransform().SetLocalPosition({8, 0, 0});
  EXPECT_EQ(taken(), Names{});
  fresh.GetTransform().Watch();
  top.GetTransform().SetLocalPosition({9, 0, 0});
  EXPECT_EQ(taken(), Names{"fresh"});
}

}  // namespace
