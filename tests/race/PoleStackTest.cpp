#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/BallPrefab.h"
#include "core/LevelInfo.h"
#include "gameplay/Ball.h"
#include "gameplay/GameLayers.h"
#include "gameplay/RaceFixture.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Random.h"
#include "race/PoleStack.h"
#include "race/PoleStackPart.h"
#include "race/PoleStackPartTNT.h"

namespace {

using race_testing::RaceFixture;

constexpr float kWidth = 0.5f;

void AddBody(engine::SceneObject& root, float height, bool kinematic) {
  root.SetLayer(GameLayers::Hoop);
  auto& body = root.AddComponent<engine::Rigidbody>();
  body.SetMass(2.0f);
  body.SetIsKinematic(kinematic);
  body.SetConstraints(engine::RigidbodyConstraints::FreezePositionX |
                      engine::RigidbodyConstraints::FreezePositionZ |
                      engine::RigidbodyConstraints::FreezeRotation);
  root.AddComponent<engine::BoxCollider>().SetSize({kWidth, height, kWidth});
}

engine::Template Block(std::string name, float height, bool kinematic = false) {
  return engine::Template(std::move(name), [=](engine::SceneObject& root) {
    AddBody(root, height, kinematic);
    root.AddComponent<PoleStackPart>().SetForce(5.0f);
  });
}

engine::Template Tnt(const engine::Template& effect, bool kinematic = false) {
  return engine::Template("TNT", [=](engine::SceneObject& root) {
    AddBody(root, 0.5f, kinematic);
    root.AddComponent<PoleStackPartTNT>().SetExplosionEffect(effect);
  });
}

// A scene with a floor and, on demand, pole stacks of two block kinds, an explosive and a cap.
class PoleStackTest : public RaceFixture {
 protected:
  PoleStackTest() { AddFloor(); }

  void FreshStack() {
    Fresh();
    AddFloor();
  }
  void AddFloor() {
    auto& floor = Create("Floor");
    floor.GetTransform().SetLocalPosition({0.0f, -0.5f, 0.0f});
    floor.AddComponent<engine::BoxCollider>().SetSize({40.0f, 1.0f, 80.0f});
  }
  // A stack in a level made for the manager's level number.
  PoleStack& MakeStack(const glm::vec3& at, RangeFloat heights) {
    auto& level = Create("Level");
    level.AddComponent<LevelInfo>().SetLevel(Manager().Level());
    auto& stackObject = Create("Pole Stack", &level);
    stackObject.GetTransform().SetPosition(at);
    auto& hoop = Create("Hoop");
    hoop.GetTransform().SetPosition(at + glm::vec3(0.0f, 20.0f, 0.0f));
    auto& stack = stackObject.AddComponent<PoleStack>();
    stack.SetStackParts({Block("Block A", 0.5f), Block("Block B", 0.7f)});
    stack.SetTNT(Tnt(effect));
    stack.SetLastPartTemplate(Block("Cap", 0.3f));
    stack.SetMaxHeightRange(heights);
    stack.SetHoop(&hoop);
    stack.SetOffset({0.0f, 0.8f, -0.3f});
    return stack;
  }
  // A ball thrown from `from` at `velocity`.
  Ball& Throw(const glm::vec3& from, const glm::vec3& velocity) {
    auto& ball = GetScene().Instantiate(ballTemplate, nullptr, from, glm::quat(1, 0, 0, 0));
    Ball& b = *ball.GetComponent<Ball>();
    b.Throw(velocity);
    return b;
  }
  static std::vector<std::string> Names(const PoleStack& stack) {
    std::vector<std::string> names;
    for (const auto& part : stack.Parts())
      names.push_back(part ? part->Name() : "(gone)");
    return names;
  }
  static float Top(const engine::SceneObject& part) {
    return part.GetComponent<engine::BoxCollider>()->WorldBounds().max.y;
  }

  engine::Template effect{"Explosion", [](engine::SceneObject&) {}};
  engine::Template ballTemplate = content::BallPrefab::Build({});
};

TEST_F(PoleStackTest, AStackIsBuiltTheSameWayForTheSameLevelAndPlace) {
  struct Built {
    std::vector<std::string> names;
    float hoopY;
  };
  auto build = [&](int level, float z) {
    FreshStack();
    Manager().SetLevel(level);
    const engine::RandomState before = engine::Random::State();
    PoleStack& stack = MakeStack({0.0f, 0.0f, z}, {3.0f, 6.0f});
    Step();
    // The shared sequence is left as it was.
    EXPECT_EQ(engine::Random::State(), before);
    return Built{Names(stack), stack.Hoop()->GetTransform().Position().y};
  };
  for (const int level : {1, 7}) {
    SCOPED_TRACE(level);
    const Built first = build(level, 12.4f);
    const Built again = build(level, 12.9f);  // the same whole metre of z
    EXPECT_EQ(first.names, again.names);
    EXPECT_FLOAT_EQ(first.hoopY, again.hoopY);
  }
  // Other levels and places draw other stacks.
  const Built reference = build(1, 12.0f);
  bool differs = false;
  for (const int level : {2, 3, 4, 5})
    differs = differs || build(level, 12.0f).names != reference.names;
  for (const float z : {20.0f, 33.0f, 47.0f})
    differs = differs || build(1, z).names != reference.names;
  EXPECT_TRUE(differs);
}

TEST_F(PoleStackTest, AStackReachesItsHeightWithOneChanceOfAnExplosiveAndAFixedTop) {
  struct Case {
    std::string name;
    bool fix;
    RangeFloat heights;
  };
  const std::vector<Case> cases = {
      {"no fix", false, {3.0f, 6.0f}},
      {"fix", true, {3.0f, 6.0f}},
      {"fix, exact height", true, {4.0f, 4.0f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const int level : {1, 2, 3, 4, 5, 6}) {
      SCOPED_TRACE(level);
      FreshStack();
      Manager().SetLevel(level);
      Switches().PoleStackFix = c.fix;
      PoleStack& stack = MakeStack({0.0f, 0.0f, 5.0f}, c.heights);
      Step();
      const auto& parts = stack.Parts();
      ASSERT_FALSE(parts.empty());
      EXPECT_EQ(stack.LastPart(), parts.back().Get());
      EXPECT_TRUE(stack.WasTNTAdded());
      // Stacked without gaps from the floor up, and at least as high as the range's minimum.
      float below = 0.0f;
      int explosives = 0;
      for (const auto& part : parts) {
        const auto* box = part->GetComponent<engine::BoxCollider>();
        EXPECT_NEAR(box->WorldBounds().min.y, below, 0.02f);  // settled by a step
        below = box->WorldBounds().max.y;
        explosives += part->GetComponent<PoleStackPartTNT>() ? 1 : 0;
      }
      EXPECT_GE(below, c.heights.Min - 1e-4f);
      EXPECT_LE(explosives, 1);
      EXPECT_EQ(parts.back()->Name() == "Cap", c.fix);
      // Only the top part stands fast.
      for (const auto& part : parts) {
        if (const auto* block = part->GetComponent<PoleStackPart>()) {
          EXPECT_EQ(block->IsDestructible(), part != parts.back());
        }
      }
      // The hoop rides the top part, raised by half its height.
      const engine::SceneObject& top = *stack.LastPart();
      const float half =
          0.5f * (Top(top) - top.GetComponent<engine::BoxCollider>()->WorldBounds().min.y);
      EXPECT_NEAR(stack.Offset().y, 0.8f + half, 1e-4f);
      const glm::vec3 expected = top.GetTransform().Position() + stack.Offset();
      EXPECT_LT(glm::length(stack.Hoop()->GetTransform().Position() - expected), 1e-3f);
    }
  }
}

TEST_F(PoleStackTest, AStackWithoutHeightHasNoPartsAndLeavesTheHoop) {
  for (const RangeFloat& heights : {RangeFloat{0.0f, 0.0f}, RangeFloat{-3.0f, -1.0f}}) {
    FreshStack();
    PoleStack& stack = MakeStack({0.0f, 0.0f, 5.0f}, heights);
    Step(5);
    EXPECT_TRUE(stack.Parts().empty());
    EXPECT_EQ(stack.LastPart(), nullptr);
    EXPECT_FLOAT_EQ(stack.Hoop()->GetTransform().Position().y, 20.0f);
  }
}

TEST_F(PoleStackTest, EachBallKnocksOutAtMostOnePartAndTheTopPartStays) {
  Manager().SetLevel(1);
  Switches().PoleStackFix = true;
  PoleStack& stack = MakeStack({0.0f, 0.0f, 5.0f}, {2.0f, 2.0f});
  Step();
  // Handles: knocked parts are destroyed while the test runs.
  const std::vector<engine::Ref<engine::SceneObject>> parts = stack.Parts();
  ASSERT_GE(parts.size(), 3u);
  // The same draw every run; the test needs plain blocks low down.
  auto partAt = [&](std::size_t i) { return parts[i]->GetComponent<PoleStackPart>(); };
  ASSERT_NE(partAt(0), nullptr);
  ASSERT_NE(partAt(1), nullptr);
  Simulate(0.5);  // settled
  const float hoopBefore = stack.Hoop()->GetTransform().Position().y;

  auto inFrontOf = [](const engine::Ref<engine::SceneObject>& part) {
    return part->GetTransform().Position() - glm::vec3(0.0f, 0.0f, 1.0f);
  };
  const glm::vec3 forward(0.0f, 0.0f, 8.0f);
  const engine::Ref<Ball> first = &Throw(inFrontOf(parts[0]), forward);
  Simulate(0.3);
  EXPECT_TRUE(partAt(0)->WasHit());
  EXPECT_TRUE(stack.HasCollisionBall(*first));

  // The same ball strikes the next part: it is not knocked out, nor marked as hit.
  first->GetTransform().SetPosition(inFrontOf(parts[1]));
  first->Rigidbody()->SetVelocity(forward);
  Simulate(0.3);
  EXPECT_FALSE(partAt(1)->WasHit());

  // A ball at the top part: recorded, never knocked out.
  const engine::Ref<engine::SceneObject> top = stack.LastPart();
  const engine::Ref<Ball> atTop = &Throw(inFrontOf(top), forward);
  Simulate(0.3);
  EXPECT_TRUE(top->GetComponent<PoleStackPart>()->WasHit());
  // Spent balls out of the way of the next one.
  GetScene().Destroy(first->Object());
  GetScene().Destroy(atTop->Object());

  Simulate(PoleStackPart::kDestroyDelay);
  EXPECT_FALSE(parts[0]);
  ASSERT_EQ(stack.LastPart(), top.Get());
  // The stack settled on the floor without the knocked part; the hoop came down with its top.
  EXPECT_LT(stack.Hoop()->GetTransform().Position().y, hoopBefore - 0.3f);
  EXPECT_LT(glm::length(stack.Hoop()->GetTransform().Position() -
                        (top->GetTransform().Position() + stack.Offset())),
            1e-3f);

  // Another ball knocks out the next part.
  Throw(inFrontOf(parts[1]), forward);
  Simulate(0.3);
  EXPECT_TRUE(partAt(1)->WasHit());
  Simulate(PoleStackPart::kDestroyDelay);
  EXPECT_FALSE(parts[1]);
  EXPECT_TRUE(top);
}

TEST_F(PoleStackTest, AnExplosiveClearsTheDestructiblePartsWithinItsRadius) {
  // Parts held still, at centre distances from the explosive along x; 0.5 m wide, so the one at
  // 3.0 m is 2.75 m from the centre at its nearest.
  PoleStack& mine = MakeStack({0.0f, 0.0f, 5.0f}, {0.0f, 0.0f});
  PoleStack& other = MakeStack({2.0f, 0.0f, 5.0f}, {0.0f, 0.0f});
  Step();
  engine::Scene& scene = GetScene();
  const glm::vec3 centre(0.0f, 1.0f, 5.0f);
  auto place = [&](const engine::Template& tmpl, PoleStack& stack, float dx) {
    return &scene.Instantiate(tmpl, &stack.Object(), centre + glm::vec3(dx, 0, 0),
                              glm::quat(1, 0, 0, 0));
  };
  engine::SceneObject* tnt = place(Tnt(effect, true), mine, 0.0f);
  const engine::Ref<engine::SceneObject> near = place(Block("Near", 0.5f, true), mine, -1.0f);
  const engine::Ref<engine::SceneObject> otherStack =
      place(Block("Other Stack", 0.5f, true), other, 2.0f);
  const engine::Ref<engine::SceneObject> far = place(Block("Far", 0.5f, true), mine, -3.0f);
  engine::SceneObject* topObject = place(Block("Top", 0.5f, true), mine, 1.0f);
  topObject->GetComponent<PoleStackPart>()->SetIsDestructible(false);
  const engine::Ref<engine::SceneObject> top = topObject;
  const engine::Ref<engine::SceneObject> tntRef = tnt;
  Step();

  const Ball& ball = Throw(centre - glm::vec3(0, 0, 1.0f), {0.0f, 0.0f, 8.0f});
  Simulate(0.3);
  EXPECT_FALSE(tntRef);
  EXPECT_FALSE(near);
  EXPECT_FALSE(otherStack);
  EXPECT_TRUE(far);
  EXPECT_TRUE(top);
  EXPECT_TRUE(mine.HasCollisionBall(ball));
  EXPECT_FALSE(other.HasCollisionBall(ball));
  // One explosion where each destroyed part stood, gone after two seconds.
  std::vector<glm::vec3> explosions;
  for (std::size_t i = 0; i < mine.Object().ChildCount(); ++i) {
    const engine::SceneObject& child = mine.Object().Child(i);
    if (child.Name() == "Explosion") explosions.push_back(child.GetTransform().Position());
  }
  ASSERT_EQ(explosions.size(), 2u);
  Simulate(PoleStackPartTNT::kEffectSeconds + 0.1);
  EXPECT_EQ(scene.Find("Explosion"), nullptr);
}

}  // namespace
