#include <cmath>
#include <memory>
#include <numbers>
#include <random>

#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "platform/physics/Cloth.h"
#include "platform/physics/ClothSimulation.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Transform.h"

namespace {

using engine::ClothCollider;
using engine::ClothSimulation;

constexpr float kStep = 0.02f;
constexpr int kColumns = 10;
constexpr int kRows = 4;

std::uint32_t At(int ring, int column) {
  return static_cast<std::uint32_t>(ring * kColumns + column % kColumns);
}

// A tapering tube hanging from a pinned top ring at the origin, as a hoop's net does: each ring
// linked round itself, down to the next ring and across, like the cords of a net.
ClothSimulation Net(const glm::vec3& top = glm::vec3(0.0f)) {
  ClothSimulation net;
  for (int r = 0; r <= kRows; ++r) {
    const float t = static_cast<float>(r) / kRows;
    const float radius = 0.45f - 0.3f * t;
    for (int c = 0; c < kColumns; ++c) {
      const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(c) / kColumns;
      net.AddParticle(top + glm::vec3(radius * std::cos(a), -0.4f * t, radius * std::sin(a)),
                      r == 0);
    }
  }
  for (int r = 0; r <= kRows; ++r) {
    for (int c = 0; c < kColumns; ++c) {
      net.AddLink(At(r, c), At(r, c + 1));
      if (r < kRows) {
        net.AddLink(At(r, c), At(r + 1, c));
        net.AddLink(At(r, c), At(r + 1, c + 1));
      }
    }
  }
  return net;
}

void StepFor(ClothSimulation& net, int steps) {
  for (int i = 0; i < steps; ++i)
    net.Step(kStep);
}

float LargestStretch(const ClothSimulation& net) {
  float worst = 0.0f;
  for (const auto& link : net.Links()) {
    const float length = glm::length(net.Positions()[link.b] - net.Positions()[link.a]);
    worst = std::max(worst, std::abs(length - link.rest) / link.rest);
  }
  return worst;
}

// A ball dropping through the middle of the net pushes it aside; once it is gone the net swings
// back to where it hung and falls asleep.
TEST(ClothSimulationTest, SettlesBackToRestAfterABallDropsThrough) {
  ClothSimulation net = Net();
  StepFor(net, 400);
  ASSERT_TRUE(net.Asleep()) << "a net with nothing touching it hangs still";
  const std::vector<glm::vec3> hanging = net.Positions();

  float pushedFurthest = 0.0f;
  for (int i = 0; i < 40; ++i) {
    // Off the axis, falling at 5 m/s, a ball of 0.12 through a bottom ring of radius 0.15.
    const glm::vec3 ball(0.06f, 0.3f - 0.1f * static_cast<float>(i), 0.0f);
    net.SetColliders({ClothCollider{ball, ball, 0.12f}});
    net.Step(kStep);
    for (std::size_t p = 0; p < hanging.size(); ++p)
      pushedFurthest = std::max(pushedFurthest, glm::length(net.Positions()[p] - hanging[p]));
  }
  EXPECT_GT(pushedFurthest, 0.05f) << "the ball moved the net";
  net.SetColliders({});
  StepFor(net, 600);
  EXPECT_TRUE(net.Asleep());
  for (std::size_t p = 0; p < hanging.size(); ++p)
    EXPECT_LT(glm::length(net.Positions()[p] - hanging[p]), 0.01f) << "particle " << p;
  EXPECT_LT(net.KineticEnergy(kStep), 1e-3f);
}

// Ten thousand steps of balls hammering the net from every side while its rim is shaken: the
// energy stays bounded, no link tears and nothing leaves the finite numbers.
TEST(ClothSimulationTest, EnergyStaysBoundedOverTenThousandSteps) {
  ClothSimulation net = Net();
  std::mt19937 random(7);
  std::uniform_real_distribution<float> spread(-0.6f, 0.6f);
  glm::vec3 ball(0.0f), velocity(0.0f);
  float mostEnergy = 0.0f;
  for (int i = 0; i < 10000; ++i) {
    if (i % 25 == 0) {  // a new ball, thrown at 15 m/s through the net from somewhere around it
      ball = {spread(random), spread(random) - 0.2f, spread(random)};
      velocity = glm::normalize(glm::vec3(0.0f, -0.2f, 0.0f) - ball) * 15.0f;
    }
    ball += velocity * kStep;
    net.SetColliders({ClothCollider{ball, ball + glm::vec3(0.0f, 0.05f, 0.0f), 0.12f}});
    const glm::vec3 shake(0.02f * std::sin(static_cast<float>(i) * 1.7f), 0.0f, 0.0f);
    for (std::uint32_t p = 0; p < kColumns; ++p)
      net.SetPinTarget(p, glm::vec3(0.45f * std::cos(2.0f * std::numbers::pi_v<float> *
                                                     static_cast<float>(p) / kColumns),
                                    0.0f,
                                    0.45f * std::sin(2.0f * std::numbers::pi_v<float> *
                                                     static_cast<float>(p) / kColumns)) +
                              shake);
    net.Step(kStep);
    mostEnergy = std::max(mostEnergy, net.KineticEnergy(kStep));
    for (const glm::vec3& p : net.Positions())
      ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) << "step " << i;
  }
  const float free = static_cast<float>(kColumns * kRows);
  const float cap = net.Settings().maxSpeed;
  EXPECT_LE(mostEnergy, 0.5f * free * cap * cap * 4.0f) << "no particle much past the speed cap";
  EXPECT_LT(LargestStretch(net), 0.5f);
  for (const glm::vec3& p : net.Positions())
    EXPECT_LT(glm::length(p), 2.0f) << "the net stays round its rim";
}

// What a caller may hand the cloth by mistake is refused, and the cloth goes on as before.
TEST(ClothSimulationTest, IgnoresBadInput) {
  ClothSimulation net = Net();
  const float nan = std::nanf("");
  net.SetPinTarget(0, {nan, 0.0f, 0.0f});
  net.SetPinTarget(999, glm::vec3(1.0f));
  net.SetPinTarget(kColumns, glm::vec3(5.0f));  // a free particle has no target
  net.AddLink(0, 0);
  net.AddLink(0, 999);
  net.SetColliders({ClothCollider{glm::vec3(nan), glm::vec3(nan), 0.12f}});
  StepFor(net, 50);
  EXPECT_EQ(net.Links().size(), static_cast<std::size_t>(kColumns * (3 * kRows + 1)));
  for (const glm::vec3& p : net.Positions())
    ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
  EXPECT_GT(glm::length(net.Positions()[kColumns] - glm::vec3(5.0f)), 4.0f);
}

class ClothComponentTest : public physics_testing::PhysicsFixture {
 protected:
  // The test net as a mesh on an object: one side only, pinned round its top ring.
  engine::Cloth& NetOn(engine::SceneObject& object) {
    ClothSimulation shape = Net();
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->SetVertices(shape.Positions());
    std::vector<std::uint32_t> triangles;
    for (int r = 0; r < kRows; ++r) {
      for (int c = 0; c < kColumns; ++c) {
        triangles.insert(triangles.end(), {At(r, c), At(r + 1, c), At(r, c + 1)});
        triangles.insert(triangles.end(), {At(r, c + 1), At(r + 1, c), At(r + 1, c + 1)});
      }
    }
    mesh->SetTriangles(triangles);
    std::vector<std::uint32_t> pinned;
    for (std::uint32_t c = 0; c < kColumns; ++c)
      pinned.push_back(c);
    object.AddComponent<engine::MeshRenderer>(mesh);
    auto& cloth = object.AddComponent<engine::Cloth>();
    cloth.SetMesh(mesh, pinned);
    return cloth;
  }
};

// Placing the net's object before its first frame swings nothing; a ball's sphere collider given
// to the cloth pushes the mesh aside, in the object's own space; once the ball is gone it hangs
// still again.
TEST_F(ClothComponentTest, HangsFromItsObjectAndFeelsItsSphereColliders) {
  auto& hoop = Create("Hoop");
  engine::Cloth& cloth = NetOn(hoop);
  hoop.GetTransform().SetPosition({3.0f, 7.0f, 6.0f});
  const std::vector<glm::vec3> made = cloth.GetMesh()->Vertices();
  Steps(5);
  for (std::size_t v = 0; v < made.size(); ++v)
    EXPECT_LT(glm::length(cloth.GetMesh()->Vertices()[v] - made[v]), 0.02f) << "vertex " << v;
  Steps(300);
  ASSERT_TRUE(cloth.Simulation().Asleep());
  const std::vector<glm::vec3> hanging = cloth.GetMesh()->Vertices();

  auto& ball = Ball("Ball", {3.05f, 6.8f, 6.0f}, 0.25f);
  Body(ball).SetIsKinematic(true);
  cloth.SetSphereColliders({{ball.GetComponent<engine::SphereCollider>(), nullptr}});
  Steps(10);
  float pushed = 0.0f;
  for (std::size_t v = 0; v < hanging.size(); ++v)
    pushed = std::max(pushed, glm::length(cloth.GetMesh()->Vertices()[v] - hanging[v]));
  EXPECT_GT(pushed, 0.03f);

  GetScene().Destroy(ball);
  Steps(600);
  EXPECT_TRUE(cloth.Simulation().Asleep()) << "a gone ball's slot pushes nothing";
  for (std::size_t v = 0; v < hanging.size(); ++v)
    EXPECT_LT(glm::length(cloth.GetMesh()->Vertices()[v] - hanging[v]), 0.01f) << "vertex " << v;
}

}  // namespace
