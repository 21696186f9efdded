/*
 * Places colliders and bodies in a physics world, steps it and checks where things come to rest.
 * Most tests drop or rest a ball of radius 0.12 on a box, so its final height tells which surface
 * it met: 0.12 above the top of the floor, or far below if it fell through. Changes to transforms,
 * parents, layers and shapes are made between simulation calls, and the world has to pick them up
 * by itself. The remaining tests check world bounds, ray hits and the refusal of bad shapes.
 */
#include <functional>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "platform/log/Log.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CompoundCollider.h"
#include "platform/scene/Scene.h"

namespace {

using engine::Bounds;
using engine::SceneObject;
using physics_testing::PhysicsFixture;
using physics_testing::PhysicsProbe;

using ColliderTest = PhysicsFixture;

// Compares the corners axis by axis, so a failure names the shape, the corner and the axis.
void ExpectBounds(const Bounds& actual, const Bounds& expected, const std::string& name) {
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(actual.min[i], expected.min[i], 1e-4f) << name << " min " << i;
    EXPECT_NEAR(actual.max[i], expected.max[i], 1e-4f) << name << " max " << i;
  }
}

TEST_F(ColliderTest, WorldBoundsFollowShapePlacementAndScale) {
  struct Case {
    std::string name;
    std::function<void(SceneObject&)> build;
    glm::vec3 euler;
    glm::vec3 scale;
    glm::vec3 center;  // with the object at (1, 2, 3)
    glm::vec3 extents;
  };
  const glm::vec3 at(1, 2, 3);
  // The turned box swaps its half sizes 0.5 and 1.5 between x and z. The sphere takes the largest
  // scale on every axis: 0.5 * 2 = 1. The uneven scale also moves the box's centre, from z = 1 to
  // 3. The capsule's height includes its caps, giving 3 / 2 = 1.5 along x, and the ring reaches 1
  // + 0.1 = 1.1 outwards.
  const std::vector<Case> cases = {
      {"box turned about y",
       [](SceneObject& o) {
         auto& b = o.AddComponent<engine::BoxCollider>();
         b.SetSize({1, 2, 3});
         b.SetCenter({0, 1, 0});
       },
       {0, 90, 0},
       glm::vec3(1),
       at + glm::vec3(0, 1, 0),
       {1.5f, 1, 0.5f}},
      {"sphere scaled",
       [](SceneObject& o) { o.AddComponent<engine::SphereCollider>().SetRadius(0.5f); },
       {0, 0, 0},
       {2, 1, 1},
       at,
       glm::vec3(1)},
      {"box scaled unevenly",
       [](SceneObject& o) {
         o.AddComponent<engine::BoxCollider>().SetCenter({0, 0, 1});
       },
       {0, 0, 0},
       {1, 2, 3},
       at + glm::vec3(0, 0, 3),
       {0.5f, 1, 1.5f}},
      {"capsule along x",
       [](SceneObject& o) {
         auto& c = o.AddComponent<engine::CapsuleCollider>();
         c.SetRadius(0.5f);
         c.SetHeight(3);
         c.SetDirection(engine::CapsuleCollider::Direction::X);
       },
       {0, 0, 0},
       glm::vec3(1),
       at,
       {1.5f, 0.5f, 0.5f}},
      {"ring of capsules",
       [](SceneObject& o) {
         o.AddComponent<engine::CompoundCollider>().AddRing({0, 0, 0}, 1.0f, 0.1f, 12);
       },
       {0, 0, 0},
       glm::vec3(1),
       at,
       {1.1f, 0.1f, 1.1f}},
  };
  for (const auto& c : cases) {
    auto& o = Create(c.name);
    o.GetTransform().SetPosition(at);
    o.GetTransform().SetEulerAngles(c.euler);
    o.GetTransform().SetLocalScale(c.scale);
    // Added last, so the collider starts out on an object that is already placed, turned and
    // scaled.
    c.build(o);
    ExpectBounds(o.GetComponent<engine::Collider>()->WorldBounds(),
                 Bounds::FromCenterSize(c.center, c.extents * 2.0f), c.name);
  }
}

TEST_F(ColliderTest, AStaticColliderFollowsItsObjectAndWakesWhatRestsOnIt) {
  auto& floor = Box("floor", {0, -0.5f, 0}, {4, 1, 4});
  auto& ball = Ball("ball", {0, 0.12f, 0});
  Simulate(4.0);
  // The ball must be asleep first, or the fall below would not show that moving the floor woke it.
  ASSERT_TRUE(Body(ball).IsSleeping());
  floor.GetTransform().SetPosition({0, -1.5f, 0});
  Simulate(1.0);
  // The floor's top went from 0 to -1, and the ball followed it down.
  EXPECT_NEAR(ball.GetTransform().Position().y, -1.0f + 0.12f, 0.005f);
}

// The world looks at a collider or body again only when something may have moved it. Each
// course below rests a ball on a floor held by a stand, then makes one change; every change that
// moves a floor or the ball must reach the world.
TEST_F(ColliderTest, BodiesFollowEveryChangeThatMovesThem) {
  struct Course {
    SceneObject* stand;
    SceneObject* floor;
    SceneObject* low;  // a second stand, lower down
    SceneObject* carrier;
    SceneObject* ball;
  };
  struct Case {
    const char* name;
    std::function<void(Course&)> change;
    std::optional<glm::vec3> rest;  // where the ball rests afterwards, off the course's origin;
                                    // none: it falls through
  };
  // The balls keep the default layer 0, so a floor put on this layer no longer holds them.
  constexpr int kIgnored = 2;
  World().IgnoreLayerCollision(0, kIgnored);
  // Floor tops start at 0. Lowering one by 1 gives a rest height of -1 + 0.12 = -0.88; under the
  // lower stand at -2 it is -1.88. The sideways moves leave the height alone and keep the ball on
  // the floor, which reaches 2 either way.
  const std::vector<Case> cases = {
      {"stand moved",
       [](Course& c) {
         c.stand->GetTransform().Translate({0, -1, 0});
       },
       glm::vec3(0.5f, -0.88f, 0)},
      {"floor put under the lower stand", [](Course& c) { c.floor->SetParent(c.low, false); },
       glm::vec3(0.5f, -1.88f, 0)},
      {"floor moved while its collider was off",
       [](Course& c) {
         // The move happens while the collider is out of the world, so switching it on again must
         // use the new place, not the one it had before.
         auto* collider = c.floor->GetComponent<engine::Collider>();
         collider->SetEnabled(false);
         c.floor->GetTransform().SetLocalPosition({0, -1.5f, 0});
         collider->SetEnabled(true);
         // Nothing wakes a sleeper whose floor left: wake it, to see where the floor came back.
         Body(*c.ball).WakeUp();
       },
       glm::vec3(0.5f, -0.88f, 0)},
      {"floor on a layer the ball ignores",
       [](Course& c) {
         c.floor->SetLayer(kIgnored);
         Body(*c.ball).WakeUp();
       },
       std::nullopt},
      {"floor narrowed through its stand",
       [](Course& c) {
         // The floor's half width shrinks from 2 to 0.4, which leaves the ball's centre at x = 0.5
         // beyond the edge. The scale is set on the parent, not on the floor itself.
         c.stand->GetTransform().SetLocalScale({0.2f, 1, 0.2f});
       },
       std::nullopt},
      {"ball's carrier moved",
       [](Course& c) {
         c.carrier->GetTransform().Translate({-1, 0, 0});
       },
       glm::vec3(-0.5f, 0.12f, 0)},
      {"ball moved by a script",
       [](Course& c) {
         c.ball->GetTransform().Translate({1, 0, 0});
       },
       glm::vec3(1.5f, 0.12f, 0)},
  };
  std::vector<Course> courses;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    // Courses stand 20 apart and their floors are 4 wide, so they can share one world and one
    // simulation without touching.
    const glm::vec3 origin(20.0f * static_cast<float>(i), 0, 0);
    Course c;
    c.stand = &Create("stand");
    c.stand->GetTransform().SetPosition(origin);
    // The stand has no collider of its own; it matters only as the parent whose transform carries
    // the floor.
    c.floor = &Create("floor", c.stand);
    c.floor->GetTransform().SetLocalPosition({0, -0.5f, 0});
    c.floor->AddComponent<engine::BoxCollider>().SetSize({4, 1, 4});
    c.low = &Create("low");
    c.low->GetTransform().SetPosition(origin + glm::vec3(0, -2, 0));
    c.carrier = &Create("carrier");
    c.carrier->GetTransform().SetPosition(origin);
    c.ball = &Ball("ball", origin + glm::vec3(0.5f, 0.12f, 0), 0.12f, c.carrier);
    courses.push_back(c);
  }
  Simulate(4.0);
  for (std::size_t i = 0; i < cases.size(); ++i) {
    // Each change has to reach a world that has gone quiet, so a ball still moving here would make
    // its case prove nothing.
    ASSERT_TRUE(Body(*courses[i].ball).IsSleeping()) << cases[i].name;
    cases[i].change(courses[i]);
  }
  Simulate(1.0);
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const glm::vec3 origin(20.0f * static_cast<float>(i), 0, 0);
    const glm::vec3 at = courses[i].ball->GetTransform().Position() - origin;
    if (!cases[i].rest) {
      // The lower stand has no collider either, so a ball that loses its floor meets nothing
      // further down.
      EXPECT_LT(at.y, -1.0f) << cases[i].name;
      continue;
    }
    for (int axis = 0; axis < 3; ++axis)
      EXPECT_NEAR(at[axis], (*cases[i].rest)[axis], 0.005f) << cases[i].name << " axis " << axis;
  }
}

TEST_F(ColliderTest, ChangesOfSizeAndScaleRebuildTheShape) {
  auto& floor = Box("floor", {0, -0.5f, 0}, {1, 1, 1});
  auto& wide = Ball("wide", {0.8f, 0.5f, 0});
  // One step registers the floor at its first size. Without it the scale would already be set when
  // the shape is first built, and no rebuild would be tested.
  Steps(1);
  // Scaled after it was registered: twice as wide, it catches the ball at x = 0.8.
  floor.GetTransform().SetLocalScale({2, 1, 2});
  Simulate(1.0);
  // Unscaled, the floor ends at x = 0.5 and the ball would have missed it; scaled, it reaches x =
  // 1.
  EXPECT_NEAR(wide.GetTransform().Position().y, 0.12f, 0.005f);
  // A bigger sphere rests higher.
  wide.GetComponent<engine::SphereCollider>()->SetRadius(0.3f);
  Simulate(1.0);
  EXPECT_NEAR(wide.GetTransform().Position().y, 0.3f, 0.005f);
}

TEST_F(ColliderTest, CollidersBelowABodyMoveWithIt) {
  Box("floor", {0, -0.5f, 0}, {10, 1, 10});
  auto& cart = Create("cart");
  cart.GetTransform().SetPosition({0, 2, 0});
  auto& body = cart.AddComponent<engine::Rigidbody>();
  // Both wheels lie on one line, so a cart free to turn could tip over it.
  body.SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
  for (const float x : {-1.0f, 1.0f}) {
    auto& wheel = Create("wheel", &cart);
    wheel.GetTransform().SetLocalPosition({x, -0.5f, 0});
    wheel.AddComponent<engine::SphereCollider>().SetRadius(0.25f);
  }
  Simulate(2.0);
  // Resting on its wheels, which kept their place below it.
  EXPECT_NEAR(cart.GetTransform().Position().y, 0.75f, 0.005f);
  EXPECT_NEAR(cart.GetTransform().Position().x, 0.0f, 1e-3f);
  // The wheels have no body of their own and belong to the one on their parent.
  EXPECT_EQ(cart.Child(0).GetComponent<engine::Collider>()->AttachedRigidbody(), &body);
  // A cast names the wheel it met, and the body it is part of.
  const auto hit = World().Raycast({1, 3, 0}, {0, -1, 0});
  ASSERT_TRUE(hit);
  // The ray comes down at x = 1, so it must name the second wheel rather than the cart or the
  // first.
  EXPECT_EQ(hit->collider->Object().GetTransform().LocalPosition().x, 1.0f);
  EXPECT_EQ(hit->rigidbody.Get(), &body);
  // The wheel's centre is at 0.75 - 0.5 = 0.25, and its radius puts its top at 0.5.
  EXPECT_NEAR(hit->point.y, 0.5f, 1e-3f);
  // Without the body the wheels are static and stay where they were.
  body.SetEnabled(false);
  EXPECT_EQ(cart.Child(0).GetComponent<engine::Collider>()->AttachedRigidbody(), nullptr);
  Simulate(0.5);
  EXPECT_NEAR(cart.GetTransform().Position().y, 0.75f, 0.005f);
}

TEST_F(ColliderTest, TheOrderOfBodyAndColliderDoesNotMatter) {
  Box("floor", {0, -0.5f, 0}, {10, 1, 10});
  auto& first = Ball("body first", {-1, 1, 0});
  auto& second = Create("collider first");
  second.GetTransform().SetPosition({1, 1, 0});
  second.AddComponent<engine::SphereCollider>().SetRadius(0.12f);
  second.AddComponent<engine::Rigidbody>();
  Simulate(0.3);
  // A collider without a body is static, so falling shows that the body added later took it over.
  EXPECT_LT(second.GetTransform().Position().y, 1.0f);
  Simulate(1.0);
  EXPECT_NEAR(first.GetTransform().Position().y, second.GetTransform().Position().y, 1e-4f);
}

TEST_F(ColliderTest, TheCollisionMatrixSaysWhichLayersMeet) {
  constexpr int kBalls = 3;
  constexpr int kFloors = 5;
  auto& floor = Box("floor", {0, -0.5f, 0}, {4, 1, 4});
  floor.SetLayer(kFloors);
  // Stays on the default layer with its top at -5, to catch the ball whenever the floor lets it
  // through.
  Box("ground", {0, -5.5f, 0}, {4, 1, 4});
  auto& ball = Ball("ball", {0, 1, 0});
  ball.SetLayer(kBalls);
  World().IgnoreLayerCollision(kBalls, kFloors);
  // Asked in the opposite order from the call above: the matrix is symmetric.
  EXPECT_FALSE(World().LayersCollide(kFloors, kBalls));
  Simulate(0.7);
  // Had the floor held it, the ball would be at 0.12.
  EXPECT_LT(ball.GetTransform().Position().y, -0.5f);  // through the floor
  World().IgnoreLayerCollision(kBalls, kFloors, false);
  ball.GetTransform().SetPosition({0, 1, 0});
  Simulate(1.0);
  EXPECT_NEAR(ball.GetTransform().Position().y, 0.12f, 0.005f);
  // Changing the object's layer counts at the next step.
  World().IgnoreLayerCollision(kBalls, 7);
  // The pair 3 and 5 collides again by now, so it is the move to layer 7 that makes the floor give
  // way.
  floor.SetLayer(7);
  Simulate(1.0);
  EXPECT_NEAR(ball.GetTransform().Position().y, -5.0f + 0.12f, 0.005f);
}

TEST_F(ColliderTest, BadShapesAreRefusedWithALogLine) {
  auto& o = Create("o");
  engine::ScopedLogCapture captured;
  auto& compound = o.AddComponent<engine::CompoundCollider>();
  // Three shapes that cannot be built: a tube thicker than its ring, a negative radius and a ring
  // of two segments.
  compound.AddRing({0, 0, 0}, 0.1f, 0.2f, 12);
  compound.AddSphere({0, 0, 0}, -1.0f);
  compound.AddRing({0, 0, 0}, 1.0f, 0.1f, 2);
  EXPECT_TRUE(compound.Shapes().empty());
  // One line for each refusal, counted before the box below adds its own.
  EXPECT_EQ(captured.Lines().size(), 3u);
  auto& box = o.AddComponent<engine::BoxCollider>();
  box.SetSize({0, 1, 1});
  // The refused zero leaves the box with a usable size, so it can still be simulated.
  EXPECT_GT(box.Size().x, 0.0f);
  EXPECT_TRUE(captured.Contains("box size 0"));
  // An empty compound takes part in nothing and breaks nothing.
  Ball("ball", {0, 1, 0});
  Simulate(0.5);
  // The box on the same object may be found here, but the empty compound must not add a second
  // hit.
  EXPECT_TRUE(World().OverlapSphere({0, 0, 0}, 0.01f).size() <= 1u);
}

}  // namespace
