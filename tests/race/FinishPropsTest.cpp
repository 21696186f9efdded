/*
 * Tests three props of the finish area, each built by hand in an otherwise empty scene. The cup
 * column is checked for its count, spacing, multipliers, labels and colours after its first frame.
 * The finish line is crossed by a moving body to separate winning the level, which any layer can
 * do, from the cheer, which depends on the layer mask. The rope is created, created again, cleared
 * and finally asked for more segments than its chain has links.
 */
#include <cstddef>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/LevelManager.h"
#include "feedback/HapticManager.h"
#include "gameplay/GameLayers.h"
#include "platform/haptics/Haptics.h"
#include "platform/log/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Primitives.h"
#include "platform/render/WorldText.h"
#include "race/FinishBehaviour.h"
#include "race/FinishCup.h"
#include "race/FinishCupsSpawner.h"
#include "race/Rope.h"
#include "support/SceneFixture.h"

namespace {

using engine::Color;

class FinishPropsTest : public testing_support::SceneFixture {
 protected:
  // The mesh and label children are made before FinishCup is added, so they are there whenever the
  // cup looks for them.
  engine::Template CupTemplate() {
    return engine::Template("Cup", [](engine::SceneObject& root) {
      auto& mesh = root.GetScene().CreateObject("Mesh", &root);
      mesh.AddComponent<engine::MeshRenderer>(engine::Primitives::Box(),
                                              engine::Material::Create(engine::Shader::Lit, {}));
      root.GetScene().CreateObject("Label", &root).AddComponent<engine::WorldText>();
      root.AddComponent<FinishCup>();
    });
  }
};

TEST_F(FinishPropsTest, TheCupMultipliersClimbToTheMiddleAndBackWithTheirLabelsAndColours) {
  struct Case {
    std::string name;
    int halfCount;
    float step;
    std::vector<std::string> labels;  // bottom to top
  };
  // Labels show one decimal. The second cup of five has the multiplier 1.25, an exact tie in
  // binary, and the expected text is x1.2, not x1.3.
  const std::vector<Case> cases = {
      {"defaults",
       FinishCupsSpawner::kDefaultHalfCount,
       FinishCupsSpawner::kDefaultMultiplierStep,
       {}},
      {"five cups", 2, 0.25f, {"x1.0", "x1.2", "x1.5", "x1.2", "x1.0"}},
      {"one cup", 0, 0.5f, {"x1.0"}},
  };
  const Color low{1.0f, 0.0f, 0.0f};
  const Color high{0.0f, 0.0f, 1.0f};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    auto& column = Create("Cups");
    auto& spawner = column.AddComponent<FinishCupsSpawner>();
    spawner.SetFinishCupTemplate(CupTemplate());
    spawner.SetHalfCount(c.halfCount);
    spawner.SetMultiplierStep(c.step);
    spawner.SetYStep(0.5f);
    spawner.SetGradient(engine::Gradient::Between(low, high));
    // The template and all settings have to be in place before this step, after which the cups are
    // expected to exist.
    Step();

    // A half count of 2 gives 5 cups with the middle at index 2; a half count of 0 gives a single
    // cup that is first, middle and last at once.
    const std::size_t count = static_cast<std::size_t>(2 * c.halfCount + 1);
    ASSERT_EQ(column.ChildCount(), count);
    std::vector<std::string> labels;
    for (std::size_t i = 0; i < count; ++i) {
      const engine::SceneObject& cup = column.Child(i);
      EXPECT_FLOAT_EQ(cup.GetTransform().LocalPosition().y, 0.5f * static_cast<float>(i));
      labels.push_back(cup.GetComponent<FinishCup>()->LabelText());
      const engine::WorldText* shown = cup.GetComponent<FinishCup>()->Text();
      ASSERT_NE(shown, nullptr) << "the label below the cup is found";
      EXPECT_EQ(shown->Text(), labels.back());
    }
    // The defaults case leaves its list empty, as its labels are checked at a few positions at the
    // end of the test.
    if (!c.labels.empty()) {
      EXPECT_EQ(labels, c.labels);
    }
    const auto* first = column.Child(0).GetComponent<FinishCup>();
    const auto* middle = column.Child(count / 2).GetComponent<FinishCup>();
    const auto* last = column.Child(count - 1).GetComponent<FinishCup>();
    // For five cups with step 0.25 the peak is 1 + 0.25 * 2 = 1.5.
    const float peak = 1.0f + c.step * static_cast<float>(c.halfCount);
    EXPECT_FLOAT_EQ(middle->Multiplier(), peak);
    EXPECT_NEAR(last->Multiplier(), 1.0f, 1e-5f);
    EXPECT_EQ(first->LabelText(), "x1.0");
    EXPECT_EQ(last->LabelText(), "x1.0");
    // The ends take the gradient's start, the middle its end, in base and emission alike.
    const engine::Material& bottom = first->GetMeshRenderer()->EffectiveMaterial();
    EXPECT_EQ(bottom.GetColor(engine::Material::kBaseColor), low);
    EXPECT_EQ(bottom.GetColor(engine::Material::kEmissionColor), low);
    // A single cup is also an end of the column and has the low colour, so expecting the high
    // colour of it would contradict the checks above.
    if (c.halfCount > 0) {
      const engine::Material& top = middle->GetMeshRenderer()->EffectiveMaterial();
      EXPECT_EQ(top.GetColor(engine::Material::kBaseColor), high);
      EXPECT_EQ(top.GetColor(engine::Material::kEmissionColor), high);
    }
  }
  // With the defaults the column runs x1.0 .. x11.0 .. x1.0.
  Restart();
  auto& column = Create("Cups");
  column.AddComponent<FinishCupsSpawner>().SetFinishCupTemplate(CupTemplate());
  Step();
  // 41 cups mean a half count of 20, and with a step of 0.5 the middle cup reaches 1 + 0.5 * 20 =
  // 11.
  ASSERT_EQ(column.ChildCount(), 41u);
  EXPECT_EQ(column.Child(1).GetComponent<FinishCup>()->LabelText(), "x1.5");
  EXPECT_EQ(column.Child(20).GetComponent<FinishCup>()->LabelText(), "x11.0");
  EXPECT_EQ(column.Child(39).GetComponent<FinishCup>()->LabelText(), "x1.5");
}

TEST_F(FinishPropsTest, TheFinishLineWinsAPlayedLevelForAnythingAndCheersOnlyForItsLayers) {
  struct Case {
    std::string name;
    bool playing;
    int layer;
    bool won;
    bool cheered;
  };
  const std::vector<Case> cases = {
      {"a player", true, GameLayers::Player, true, true},
      {"a ball", true, GameLayers::Ball, true, false},
      {"a player after the level ended", false, GameLayers::Player, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    auto& managers = Create("Managers");
    auto& levels = managers.AddComponent<LevelManager>();
    auto& haptics = managers.AddComponent<HapticManager>();
    haptics.UnMute();
    // Without a minimum gap no haptic can be dropped for coming too soon after another, so the
    // play count below is exact.
    haptics.SetMinTimeBetweenHaptic(0.0f);
    Step();
    levels.StartLevel();
    // Losing ends the level before the runner moves, so the crossing that follows must neither win
    // nor cheer.
    if (!c.playing) levels.LoseLevel();

    auto& line = Create("Finish Line");
    line.AddComponent<engine::BoxCollider>().SetSize({4.0f, 2.0f, 0.5f});
    line.GetComponent<engine::BoxCollider>()->SetIsTrigger(true);
    auto& confetti = Create("Confetti", &line).AddComponent<engine::ParticleSystem>();
    // Otherwise the confetti could already be playing without a crossing, and IsPlaying would
    // prove nothing.
    confetti.SetPlayOnAwake(false);
    auto& behaviour = line.AddComponent<FinishBehaviour>();
    behaviour.SetTriggerLayerMask(GameLayers::Mask(GameLayers::Player));
    // The confetti became a child of the line before the behaviour was added, and it has to be
    // listed without a frame in between.
    ASSERT_EQ(behaviour.Particles().size(), 1u);

    auto& runner = Create("Runner");
    runner.SetLayer(c.layer);
    runner.GetTransform().SetPosition({0.0f, 0.0f, -2.0f});
    auto& body = runner.AddComponent<engine::Rigidbody>();
    body.SetUseGravity(false);
    runner.AddComponent<engine::SphereCollider>().SetRadius(0.3f);
    Step();
    body.SetVelocity({0.0f, 0.0f, 5.0f});
    // At 5 m/s the runner goes from z -2 to about z 3 in this second, right through the thin
    // trigger around z 0.
    Simulate(1.0);

    EXPECT_EQ(levels.IsWon(), c.won);
    EXPECT_EQ(confetti.IsPlaying(), c.cheered);
    // The ball wins the level but must leave this count at 0, so the success haptic belongs to the
    // cheer and not to the win.
    EXPECT_EQ(engine::Haptics::Of(GetScene()).PlayCount(HapticTypes::Success), c.cheered ? 1 : 0);
  }
}

TEST_F(FinishPropsTest, ARopeHingesItsSegmentsAndClearingUndoesIt) {
  // A chain of twelve links, each the first child of the one before.
  std::vector<engine::SceneObject*> links{&Create("Link 0")};
  for (int i = 1; i < 12; ++i)
    links.push_back(&Create("Link " + std::to_string(i), links.back()));
  auto& rope = Create("Rope").AddComponent<Rope>();
  rope.SetRopeStart(links[0]);
  // Four of the twelve links become segments, which leaves spare links to check behind the end of
  // the rope.
  rope.SetSegmentsCount(4);
  rope.SetSegmentLength(0.5f);
  Step();

  rope.Create();
  for (std::size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const auto* body = links[i]->GetComponent<engine::Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_FLOAT_EQ(body->Mass(), Rope::kDefaultMass);
    // Link 0 is the fixed end: it is kinematic and has no hinge, while links 1 to 3 hang from the
    // link before them.
    EXPECT_EQ(body->IsKinematic(), i == 0);
    const auto* hinge = links[i]->GetComponent<engine::HingeJoint>();
    EXPECT_EQ(hinge != nullptr, i > 0);
    if (!hinge) continue;
    EXPECT_EQ(hinge->ConnectedBody(), links[i - 1]->GetComponent<engine::Rigidbody>());
    EXPECT_FALSE(hinge->AutoConfigureConnectedAnchor());
    // The anchor is given in the space of the link before, one segment length of 0.5 along
    // negative z. It matches the link's local position checked below, so the joint starts without
    // strain.
    EXPECT_EQ(hinge->ConnectedAnchor(), glm::vec3(0.0f, 0.0f, -0.5f));
    EXPECT_EQ(hinge->Axis(), glm::vec3(1.0f, 0.0f, 0.0f));
    EXPECT_TRUE(hinge->UseLimits());
    EXPECT_FLOAT_EQ(hinge->Limits().min, -Rope::kLimitDegrees);
    EXPECT_FLOAT_EQ(hinge->Limits().max, Rope::kLimitDegrees);
    EXPECT_TRUE(hinge->UseSpring());
    EXPECT_FLOAT_EQ(hinge->Spring().spring, Rope::kDefaultSpringForce);
    EXPECT_EQ(links[i]->GetTransform().LocalPosition(), glm::vec3(0.0f, 0.0f, -0.5f));
  }
  EXPECT_EQ(links[5]->GetComponent<engine::Rigidbody>(), nullptr);
  // The first spare link is switched off and shrunk to nothing at its parent's origin. The links
  // after it are its descendants, so they are hidden with it and need no change of their own.
  EXPECT_FALSE(links[4]->ActiveSelf());
  EXPECT_EQ(links[4]->GetTransform().LocalScale(), glm::vec3(0.0f));
  EXPECT_EQ(links[4]->GetTransform().LocalPosition(), glm::vec3(0.0f));

  // Made again, nothing is doubled; cleared, nothing is left.
  rope.Create();
  // The counts are taken a frame later, so a removal that waits for the end of the frame is done
  // by then.
  Step();
  EXPECT_EQ(links[1]->GetComponents<engine::HingeJoint>().size(), 1u);
  EXPECT_EQ(links[1]->GetComponents<engine::Rigidbody>().size(), 1u);
  rope.Clear();
  Step();
  // The loop stops before the last link of the chain, the one without a child.
  for (std::size_t i = 0; i + 1 < links.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(links[i]->GetComponent<engine::Rigidbody>(), nullptr);
    EXPECT_EQ(links[i]->GetComponent<engine::HingeJoint>(), nullptr);
    // This covers link 4 as well, so clearing has to switch it on again and bring its scale back
    // from 0 to 1.
    EXPECT_TRUE(links[i]->ActiveSelf());
    EXPECT_EQ(links[i]->GetTransform().LocalScale(), glm::vec3(1.0f));
  }

  // A chain too short for its segments is left cleared.
  rope.SetSegmentsCount(40);
  // The capture must exist before Create runs, because the message is logged during that call.
  engine::ScopedLogCapture log;
  rope.Create();
  EXPECT_TRUE(log.Contains("cannot hold 40 segments"));
  EXPECT_EQ(links[1]->GetComponent<engine::Rigidbody>(), nullptr);
}

}  // namespace
