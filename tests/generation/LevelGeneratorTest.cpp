/*
 * Builds level objects from templates and checks where they are placed, which number they carry
 * and how they are filed and cleared. MakePipeline ties a manager, a generator and a collector
 * together; tests either ask the manager for the next level or hand the generator a template
 * directly. Clearing forgets an object at once but destroys it only at the end of the frame, so
 * Step separates the two stages and a Ref tests false only after it. A level generated in the same
 * frame as the clearing can still attach to the old ending.
 */
#include <gtest/gtest.h>

#include "core/LevelInfo.h"
#include "generation/DoublePointIntervalComponent.h"
#include "generation/LevelFixture.h"
#include "platform/log/Log.h"

namespace {

using engine::Ref;
using engine::SceneObject;
using engine::Template;
using generation_testing::Names;
using generation_testing::Piece;
using generation_testing::Plain;
using generation_testing::WorldOf;
using Strings = std::vector<std::string>;

// Records the level number it can see when it is created.
class LevelNumberProbe : public engine::Component {
 public:
  // Reads the number inside the creation hook, so the level's tag has to be in place before this
  // runs. The test puts the probe on a child of the level root, so the lookup also has to reach a
  // LevelInfo above the object.
  void OnCreate() override {
    const LevelInfo* info = LevelInfo::Of(Object());
    seen = info ? info->Level() : 0;
  }
  // -1 means the hook never ran, which keeps that case apart from 0, where it ran but found no
  // LevelInfo.
  int seen = -1;
};

class LevelGeneratorTest : public generation_testing::LevelFixture {
 protected:
  // Positions along the chain are sums of floats, so they are compared by distance with a small
  // tolerance instead of exactly.
  static void ExpectNear(glm::vec3 actual, glm::vec3 expected, const std::string& what) {
    EXPECT_LT(glm::length(actual - expected), 1e-4f)
        << what << ": (" << actual.x << ", " << actual.y << ", " << actual.z << ")";
  }
};

TEST_F(LevelGeneratorTest, TheLevelsOfOneRunAreLaidEndToEnd) {
  // Markers found by name, and one level whose markers are authored on an interval component.
  const Template odd("Odd", [](SceneObject& root) {
    engine::Scene& scene = root.GetScene();
    SceneObject& in = scene.CreateObject("In", &root);
    // Both markers are off the pivot. With no rotation the root has to land 3 past the previous
    // ending in z for In to meet it, and the following level then joins 25 + 3 = 28 past that
    // ending.
    in.GetTransform().SetLocalPosition({0, 0, -3});
    SceneObject& out = scene.CreateObject("Out", &root);
    out.GetTransform().SetLocalPosition({2, 1, 25});
    // No child here is called Beginning or Ending, so the joints can only come from this
    // component.
    root.AddComponent<DoublePointIntervalComponent>().SetInterval(
        DoublePointInterval(&root.GetTransform(), &in.GetTransform(), &out.GetTransform()));
  });
  // Picks the marker names by what the object has, so the loop below can treat Odd and the
  // ordinary pieces alike.
  const auto beginningOf = [](const SceneObject& o) {
    return WorldOf(o, o.FindChild("In") ? "In" : "Beginning");
  };
  const auto endingOf = [](const SceneObject& o) {
    return WorldOf(o, o.FindChild("Out") ? "Out" : "Ending");
  };

  const Ref<LevelManager> levels = MakeLevelManager(1);
  // Level 1 is L1, 2 is Odd and 3 is L3. After that the one played longest ago returns, which
  // gives L1 at 4 and Odd at 5.
  Pipeline p = MakePipeline({Piece("L1", {0, 0, 20}, {0, 0, -2}), odd, Piece("L3", {0, 3, 12})});
  Ref<SceneObject> previous = p.manager->GenerateLevel();
  ASSERT_TRUE(previous);
  EXPECT_EQ(previous->GetTransform().Position(), glm::vec3(100, 50, -30))
      << "the first level stays where its template puts it";

  // As the game does it: the finished level is cleared and the next one generated in the same
  // call, so the cleared level's ending is still there to attach to.
  const Strings expected = {"Odd", "L3", "L1", "Odd"};
  for (int level = 2; level <= 5; ++level) {
    // Kept as a plain value, because the object it is read from is gone after the Step below.
    const glm::vec3 ending = endingOf(*previous);
    p.generator->Clear();
    // The number has to move on before GenerateLevel, which is called without one and so follows
    // the level manager.
    levels->GoToLevelImmediate(level);
    const Ref<SceneObject> next = p.manager->GenerateLevel();
    ASSERT_TRUE(next) << level;
    EXPECT_EQ(next->Name(), expected[static_cast<std::size_t>(level - 2)]);
    ExpectNear(beginningOf(*next), ending, "level " + std::to_string(level));
    Step();
    EXPECT_FALSE(previous) << "cleared at the end of the frame";
    EXPECT_EQ(Names(p.collector->Collection()), Strings{next->Name()});
    previous = next;
  }

  // Once the previous level is gone there is nothing to attach to: the next starts afresh.
  p.generator->Clear();
  // This Step is the difference from the loop above: it ends the frame between clearing and
  // generating, so the old ending no longer exists.
  Step();
  const Ref<SceneObject> fresh = p.manager->GenerateLevel(1);
  ASSERT_TRUE(fresh);
  EXPECT_EQ(fresh->GetTransform().Position(), glm::vec3(100, 50, -30));
}

// Uses two awkward templates: one whose root is switched off and one that already carries a
// LevelInfo. Both must come out active and with exactly one LevelInfo holding the requested
// number, so an existing tag is renumbered and not doubled.
TEST_F(LevelGeneratorTest, EveryLevelObjectKnowsItsNumberFromItsFirstHook) {
  const Template inactive("Inactive", [](SceneObject& root) {
    root.GetScene().CreateObject("Hoop", &root).AddComponent<LevelNumberProbe>();
    root.SetActive(false);
  });
  const Template tagged("Tagged", [](SceneObject& root) { root.AddComponent<LevelInfo>(); });
  Pipeline p = MakePipeline({});
  for (const int level : {1, 4, 9}) {
    for (const Template& tmpl : {inactive, tagged}) {
      const Ref<SceneObject> made = p.generator->Generate(tmpl, level);
      ASSERT_TRUE(made) << tmpl.Name();
      EXPECT_TRUE(made->ActiveSelf()) << tmpl.Name();
      ASSERT_EQ(made->GetComponents<LevelInfo>().size(), 1u) << tmpl.Name();
      EXPECT_EQ(made->GetComponent<LevelInfo>()->Level(), level) << tmpl.Name();
      // Only the inactive template has a probe, and its value shows that the number was known by
      // the time the child was created.
      if (tmpl == inactive) {
        const SceneObject* hoop = made->FindChild("Hoop");
        ASSERT_NE(hoop, nullptr);
        EXPECT_EQ(hoop->GetComponent<LevelNumberProbe>()->seen, level);
      }
    }
  }
}

TEST_F(LevelGeneratorTest, LevelObjectsAreKeptAndClearedByLevelNumber) {
  const Ref<LevelManager> levels = MakeLevelManager(3);
  Pipeline p = MakePipeline({});
  LevelGenerator& g = *p.generator;
  const Ref<SceneObject> a = g.Generate(Plain("A"));  // the current level, 3
  const Ref<SceneObject> b = g.Generate(Plain("B"), 3);
  const Ref<SceneObject> c = g.Generate(Plain("C"), 4);

  ASSERT_NE(g.GetLevels(), nullptr);
  EXPECT_EQ(Names(*g.GetLevels(3)), (Strings{"A", "B"}));
  EXPECT_EQ(g.GetLevel(), a);
  EXPECT_EQ(g.GetLevel(4), c);
  // The typed form returns a component of the level object, and null when the object exists but
  // has no such component.
  EXPECT_EQ(g.GetLevel<LevelInfo>(4)->Level(), 4);
  EXPECT_EQ(g.GetLevel<LevelNumberProbe>(4), nullptr);
  // A number that was never used has no list at all, unlike level 3 further down, whose list is
  // emptied but stays.
  EXPECT_EQ(g.GetLevels(5), nullptr);
  EXPECT_FALSE(g.GetLevel(5));
  EXPECT_FALSE(g.ClearFirst(5)) << "level 5 has no objects";

  // The first of a level goes; the list stays, even when empty.
  EXPECT_TRUE(g.ClearFirst());
  EXPECT_EQ(g.GetLevel(), b);
  EXPECT_TRUE(g.ClearFirst(3));
  ASSERT_NE(g.GetLevels(3), nullptr);
  EXPECT_TRUE(g.GetLevels(3)->empty());
  EXPECT_FALSE(g.GetLevel(3));
  EXPECT_FALSE(g.ClearFirst(3));
  EXPECT_TRUE(a && b) << "destroyed only at the end of the frame";
  EXPECT_EQ(Names(p.collector->Collection()), Strings{"C"}) << "the collector forgets them too";
  Step();
  EXPECT_FALSE(a || b);
  EXPECT_TRUE(c);

  // Clear with a number drops the list itself, so GetLevels gives null afterwards, where
  // ClearFirst would leave an empty list.
  g.Clear(4);
  EXPECT_EQ(g.GetLevels(4), nullptr);
  g.Clear(7);  // nothing there: nothing happens
  Step();
  EXPECT_FALSE(c);
  EXPECT_TRUE(p.collector->Collection().empty());

  // Clearing everything.
  levels->GoToLevelImmediate(8);
  const Ref<SceneObject> d = g.Generate(Plain("D"));
  const Ref<SceneObject> e = g.Generate(Plain("E"), 2);
  // Without a number Clear covers every level and not just the current one: D at 8 and E at 2 both
  // go.
  g.Clear();
  EXPECT_EQ(g.GetLevels(8), nullptr);
  EXPECT_EQ(g.GetLevels(2), nullptr);
  EXPECT_TRUE(p.collector->Collection().empty());
  Step();
  EXPECT_FALSE(d || e);
}

TEST_F(LevelGeneratorTest, NothingIsGeneratedWithoutATemplateOrBeforeInitialisation) {
  Pipeline p = MakePipeline({});
  engine::ScopedLogCapture log;
  // An empty template gives an empty Ref and must not leave a list behind for the number.
  EXPECT_FALSE(p.generator->Generate(Template(), 1));
  EXPECT_EQ(p.generator->GetLevels(1), nullptr);

  // Added bare, without the pipeline that would initialise it, so a valid template is refused too.
  auto& raw = Create("Raw").AddComponent<LevelGenerator>();
  EXPECT_FALSE(raw.Generate(Plain("A"), 1));
  EXPECT_EQ(raw.GetLevels(1), nullptr);
  EXPECT_TRUE(log.Contains("not initialised"));
}

TEST_F(LevelGeneratorTest, ResettingThePositionIsNotSupportedAndTheChainGoesOn) {
  Pipeline p = MakePipeline({Piece("L", {0, 0, 10})});
  const Ref<SceneObject> first = p.manager->GenerateLevel(1);
  engine::ScopedLogCapture log;
  p.generator->ResetPosition();
  EXPECT_TRUE(log.Contains("not implemented"));
  const Ref<SceneObject> second = p.manager->GenerateLevel(2);
  // The first level was not cleared, so the second still joins its ending, just as it would have
  // without the call to ResetPosition.
  ExpectNear(WorldOf(*second, "Beginning"), WorldOf(*first, "Ending"), "after the reset");
}

}  // namespace
