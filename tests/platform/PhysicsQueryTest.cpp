/*
 * Checks the physics world's queries, Linecast, Raycast and OverlapSphere, against a fixed row of
 * boxes whose distances can be worked out by hand. BuildRow sets up the row, and Layers makes the
 * masks that choose which colliders a query may see. The tests query without running a physics
 * step first, so they also rely on colliders being visible to queries as soon as they are created,
 * moved or deactivated.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "platform/log/Log.h"
#include "platform/physics/CompoundCollider.h"
#include "platform/scene/Scene.h"

namespace {

using engine::Collider;
using engine::PhysicsWorld;
using engine::QueryTriggers;
using physics_testing::PhysicsFixture;

// Sets one bit per layer: Layers({2, 3}) is 4 | 8 = 12. Layers must lie in 0 to 31, since a shift
// outside the mask's width is undefined.
constexpr std::uint32_t Layers(std::initializer_list<int> layers) {
  std::uint32_t mask = 0;
  for (const int l : layers)
    mask |= 1u << l;
  return mask;
}

// Along +z from the origin: a trigger on layer 2, then boxes on layers 1, 2 and 3.
class PhysicsQueryTest : public PhysicsFixture {
 protected:
  // Seen from the origin, a near face is the centre less half the depth: mist 1 - 0.25 = 0.75, one
  // 1.5, two 3.5 and three 5.5.
  void BuildRow() {
    Box("mist", {0, 0, 1}, {1, 1, 0.5f}, true).SetLayer(2);
    Box("one", {0, 0, 2}, {1, 1, 1}).SetLayer(1);
    Box("two", {0, 0, 4}, {1, 1, 1}).SetLayer(2);
    Box("three", {0, 0, 6}, {1, 1, 1}).SetLayer(3);
  }
};

TEST_F(PhysicsQueryTest, LinecastFindsTheFirstColliderInTheMask) {
  struct Case {
    std::uint32_t mask;
    QueryTriggers triggers;
    std::string hit;  // empty: none
    float distance;
  };
  // The last row lets triggers in but still hits "one": the mist is on layer 2, so the mask drops
  // it before its being a trigger matters.
  const std::vector<Case> cases = {
      {PhysicsWorld::kAllLayers, QueryTriggers::Ignore, "one", 1.5f},
      {Layers({2, 3}), QueryTriggers::Ignore, "two", 3.5f},
      {Layers({3}), QueryTriggers::Ignore, "three", 5.5f},
      {Layers({0, 4}), QueryTriggers::Ignore, "", 0},
      {PhysicsWorld::kAllLayers, QueryTriggers::Collide, "mist", 0.75f},
      {Layers({1, 3}), QueryTriggers::Collide, "one", 1.5f},
  };
  BuildRow();
  // No step has run: queries see colliders as soon as they exist.
  for (const auto& c : cases) {
    const auto hit = World().Linecast({0, 0, 0}, {0, 0, 10}, c.mask, c.triggers);
    const std::string label = c.hit.empty() ? "none" : c.hit;
    if (c.hit.empty()) {
      EXPECT_FALSE(hit) << label;
      continue;
    }
    ASSERT_TRUE(hit) << label;
    ASSERT_TRUE(hit->collider) << label;
    EXPECT_EQ(hit->collider->Name(), c.hit);
    EXPECT_NEAR(hit->distance, c.distance, 1e-4f) << label;
    EXPECT_NEAR(hit->point.z, c.distance, 1e-4f) << label;
    EXPECT_NEAR(hit->normal.z, -1.0f, 1e-4f) << label;
    EXPECT_FALSE(hit->rigidbody) << label;
  }
}

TEST_F(PhysicsQueryTest, RaycastStopsAtItsDistanceAndNamesTheBody) {
  BuildRow();
  auto& ball = Ball("ball", {0, 0, -2});
  Body(ball).SetUseGravity(false);
  // Backwards along -z, from the far end, with an unnormalised direction.
  const auto far = World().Raycast({0, 0, 10}, {0, 0, -5});
  ASSERT_TRUE(far);
  EXPECT_EQ(far->collider->Name(), "three");
  // The distance is in world units, not multiples of the direction's length of 5: from z = 10 to
  // the far face of "three" at 6.5.
  EXPECT_NEAR(far->distance, 3.5f, 1e-4f);
  EXPECT_NEAR(far->normal.z, 1.0f, 1e-4f);
  // The same face is 3.5 away, so a cast of 3.0 ends before it.
  EXPECT_FALSE(World().Raycast({0, 0, 10}, {0, 0, -1}, 3.0f));
  const auto body = World().Raycast({0, 0, -5}, {0, 0, 1}, 10.0f);
  ASSERT_TRUE(body);
  EXPECT_EQ(body->collider->Name(), "ball");
  EXPECT_EQ(body->rigidbody.Get(), &Body(ball));
  // The ball's near surface: its centre at -2 less the fixture's default radius of 0.12.
  EXPECT_NEAR(body->point.z, -2.12f, 1e-4f);
  // A cast with no direction is refused.
  engine::ScopedLogCapture captured;
  EXPECT_FALSE(World().Raycast({0, 0, 0}, {0, 0, 0}));
  EXPECT_EQ(captured.Lines().size(), 1u);
}

TEST_F(PhysicsQueryTest, OverlapSphereListsTouchingCollidersOnceInRegistrationOrder) {
  BuildRow();
  auto& rim = Create("rim");
  rim.GetTransform().SetPosition({3, 0, 4});
  // The rim is one collider made of several capsules, so a sphere that touches more than one of
  // them must still list it once.
  rim.AddComponent<engine::CompoundCollider>().AddRing({0, 0, 0}, 0.5f, 0.05f, 8);
  rim.SetLayer(2);
  const auto names = [](const std::vector<Collider*>& found) {
    std::vector<std::string> out;
    for (const Collider* c : found)
      out.push_back(c->Name());
    return out;
  };
  // Reaches "two" (its face at x = 0.5) and the rim (nearest tube at x = 2.5).
  EXPECT_EQ(names(World().OverlapSphere({1.5f, 0, 4}, 1.05f)),
            (std::vector<std::string>{"two", "rim"}));
  // The face of "two" is 1.0 away and the tube's surface about 0.95, so 1.05 reaches both and 0.9
  // neither.
  EXPECT_EQ(names(World().OverlapSphere({1.5f, 0, 4}, 0.9f)), (std::vector<std::string>{}));
  EXPECT_EQ(names(World().OverlapSphere({0, 0, 3}, 2.0f, Layers({2}))),
            (std::vector<std::string>{"two"}));
  // The sphere spans z from 1 to 5 and so cuts into the mist, which ends at 1.25; it is listed
  // just when triggers are asked for.
  EXPECT_EQ(names(World().OverlapSphere({0, 0, 3}, 2.0f, Layers({2}), QueryTriggers::Collide)),
            (std::vector<std::string>{"mist", "two"}));
  // Gone from the world, gone from the answers.
  GetScene().Find("two")->SetActive(false);
  EXPECT_EQ(names(World().OverlapSphere({0, 0, 3}, 2.0f, Layers({2}))),
            (std::vector<std::string>{}));
}

}  // namespace
