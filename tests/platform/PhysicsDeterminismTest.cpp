/*
 * Checks that physics is repeatable to the last bit and that two scenes do not influence each
 * other. BuildPit fills a scene from its own random generator, the frames run, and Record flattens
 * the balls' poses into floats that Identical compares, while Tally logs the contacts in the order
 * they were heard. A scene has to be seeded after Restart and before BuildPit, because the pit
 * draws its random numbers as it is built.
 */
#include <cstring>
#include <memory>

#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "platform/physics/CompoundCollider.h"
#include "platform/scene/Scene.h"
#include "platform/storage/SettingsStore.h"

namespace {

using engine::Scene;
using engine::SceneObject;
using physics_testing::PhysicsFixture;

// Counts every contact a ball begins, so that the runs can compare what they heard too.
class Tally : public engine::Component {
 public:
  // The log is held by pointer and must stay alive for as long as the scene is stepped.
  explicit Tally(std::vector<std::string>& log) : log_(&log) {}
  void OnContactBegin(const engine::Contact& c) override {
    log_->push_back(Name() + ">" + c.otherObject->Name());
  }

 private:
  std::vector<std::string>* log_;
};

// Balls thrown at random from the scene's seeded generator into a pit of hoops and blocks.
void BuildPit(Scene& scene, std::vector<std::string>& log) {
  auto& floor = scene.CreateObject("floor");
  floor.GetTransform().SetPosition({0, -0.5f, 0});
  auto& box = floor.AddComponent<engine::BoxCollider>();
  box.SetSize({6, 1, 6});
  box.SetBounciness(0.7f);
  for (int i = 0; i < 4; ++i) {
    auto& hoop = scene.CreateObject("hoop" + std::to_string(i));
    hoop.GetTransform().SetPosition({static_cast<float>(i) - 1.5f, 1.5f, 0});
    hoop.AddComponent<engine::CompoundCollider>().AddRing({0, 0, 0}, 0.25f, 0.02f, 12);
  }
  auto& random = scene.GetRandom();
  for (int i = 0; i < 30; ++i) {
    auto& ball = scene.CreateObject("ball" + std::to_string(i));
    // Elements of a braced list are evaluated left to right, so x, y and z take their random
    // numbers in a fixed order. Plain function arguments have no such guarantee, and one seed
    // could then build different pits.
    ball.GetTransform().SetPosition(
        {random.Range(-2.0f, 2.0f), random.Range(2.0f, 4.0f), random.Range(-1.0f, 1.0f)});
    auto& body = ball.AddComponent<engine::Rigidbody>();
    auto& sphere = ball.AddComponent<engine::SphereCollider>();
    sphere.SetRadius(0.12f);
    sphere.SetBounciness(0.8f);
    body.SetVelocity(
        {random.Range(-6.0f, 6.0f), random.Range(-2.0f, 8.0f), random.Range(-3.0f, 3.0f)});
    ball.AddComponent<Tally>(log);
  }
}

struct Outcome {
  std::vector<float> poses;  // position and rotation of every ball
  std::vector<std::string> contacts;
};

void Record(const Scene& scene, Outcome& out) {
  for (std::size_t i = 0; i < scene.RootCount(); ++i) {
    const SceneObject& o = scene.Root(i);
    // Skips the floor and the hoops, which have no body. The balls follow in root order, so two
    // recordings match only if their scenes were built in the same order.
    if (!o.GetComponent<engine::Rigidbody>()) continue;
    const glm::vec3 p = o.GetTransform().Position();
    const glm::quat q = o.GetTransform().Rotation();
    out.poses.insert(out.poses.end(), {p.x, p.y, p.z, q.w, q.x, q.y, q.z});
  }
}

bool Identical(const std::vector<float>& a, const std::vector<float>& b) {
  // The size test comes first so that memcmp cannot read past the shorter vector. Comparing bytes
  // is stricter than ==: 0.0 and -0.0 count as different.
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0;
}

using PhysicsDeterminismTest = PhysicsFixture;

TEST_F(PhysicsDeterminismTest, TwoSeededRunsEndBitForBitAlike) {
  const auto run = [this](std::int32_t seed) {
    Restart();
    GetScene().GetRandom().InitState(seed);
    Outcome out;
    BuildPit(GetScene(), out.contacts);
    Simulate(4.0);
    Record(GetScene(), out);
    return out;
  };
  const Outcome first = run(7);
  const Outcome second = run(7);
  // 30 balls with 3 position and 4 rotation values make 210 floats. Without this check two empty
  // recordings would pass as identical.
  ASSERT_EQ(first.poses.size(), 30u * 7u);
  EXPECT_GT(first.contacts.size(), 30u);
  EXPECT_TRUE(Identical(first.poses, second.poses));
  EXPECT_EQ(first.contacts, second.contacts);
  // A different seed is a different game.
  EXPECT_FALSE(Identical(first.poses, run(8).poses));
}

TEST_F(PhysicsDeterminismTest, WorldsOfTwoScenesShareNothing) {
  // Stepped alone and stepped in turn with a scene of its own, the pit ends the same.
  const auto alone = [this] {
    Restart();
    GetScene().GetRandom().InitState(3);
    Outcome out;
    BuildPit(GetScene(), out.contacts);
    Simulate(3.0);
    Record(GetScene(), out);
    return out;
  };
  const Outcome solo = alone();

  Restart();
  GetScene().GetRandom().InitState(3);
  Outcome mine;
  BuildPit(GetScene(), mine.contacts);
  {
    engine::SceneConfig config;
    config.language = "English";
    auto other = std::make_unique<Scene>(std::move(config));
    // Another seed gives the second pit different work, so state leaking between the worlds would
    // be likely to show.
    other->GetRandom().InitState(99);
    std::vector<std::string> otherLog;
    BuildPit(*other, otherLog);
    // The frames must cover the same 3.0 seconds as the solo run, or the poses would differ for
    // that reason alone.
    for (int frame = 0; frame < 180; ++frame) {
      GetScene().Frame(kFrame);
      other->Frame(kFrame);
    }
  }
  Record(GetScene(), mine);
  EXPECT_TRUE(Identical(solo.poses, mine.poses));
  EXPECT_EQ(solo.contacts, mine.contacts);
}

}  // namespace
