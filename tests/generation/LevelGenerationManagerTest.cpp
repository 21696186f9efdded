/*
 * Checks the manager that generates by level number: its single instance, its lookup of the
 * current level, when events are raised, a level placed in the scene, its end point and its
 * delayed clears. Pipelines are built inside a template, so settings passed as the configure
 * callback are in place before the manager's creation hook runs. Where the current level matters,
 * a level manager is created first. Because a second manager destroys its own object while the
 * first exists, a test that builds several in turn must first get rid of the previous one.
 */
#include <gtest/gtest.h>

#include "core/LevelInfo.h"
#include "generation/LevelFixture.h"
#include "platform/log/Log.h"

namespace {

using engine::Ref;
using engine::SceneObject;
using generation_testing::Plain;
using Strings = std::vector<std::string>;

class LevelGenerationManagerTest : public generation_testing::LevelFixture {
 protected:
  // Writes the same entries as the base fixture's Record, which takes the other manager type.
  void RecordEvents(LevelGenerationManager& manager) {
    manager.OnBeforeGenerate.SubscribeForever(Rec().Callback("before"));
    manager.OnGenerate.SubscribeForever([this](Ref<SceneObject> object) {
      Rec().Add("generate:" + (object ? object->Name() : std::string("<none>")));
    });
  }
};

TEST_F(LevelGenerationManagerTest, TheFirstManagerIsTheInstanceAndASecondOneIsDestroyed) {
  SceneObject& holder = Create("Holder");
  Pipeline first = MakePipeline({Plain("A")}, {}, &holder);
  EXPECT_EQ(LevelGenerationManager::Instance(), first.manager.Get());
  EXPECT_EQ(first.object->Parent(), nullptr) << "moved to the scene root";
  EXPECT_TRUE(first.object->Persistent());

  SceneObject& placed = Create("Placed level");
  Create("Track", &placed);
  Pipeline second = MakePipeline(
      {Plain("B")},
      [&](LevelGenerationManager& m, LevelProvider&) { m.SetSceneLevel(&placed, Plain("S")); },
      &holder);
  // The duplicate is only marked for destruction here; it still exists until the next step, which
  // lets its provider be inspected.
  EXPECT_TRUE(second.object->PendingDestroy());
  EXPECT_EQ(LevelGenerationManager::Instance(), first.manager.Get());
  EXPECT_EQ(second.provider->Adapter()->GetSelector(), nullptr) << "it initialises nothing";
  EXPECT_TRUE(placed.ActiveSelf()) << "and leaves the scene alone";
  Step();
  EXPECT_FALSE(second.object);
  ASSERT_TRUE(first.object);
  EXPECT_EQ(LevelGenerationManager::Instance(), first.manager.Get());
  EXPECT_EQ(first.manager->GenerateLevel(1)->Name(), "A");

  // Once the first is gone, a new one takes its place.
  GetScene().Destroy(*first.object);
  // The instance is released once the destruction has gone through, and only then can a new
  // manager take over.
  Step();
  EXPECT_EQ(LevelGenerationManager::Instance(), nullptr);
  Pipeline third = MakePipeline({Plain("C")});
  EXPECT_EQ(LevelGenerationManager::Instance(), third.manager.Get());
}

TEST_F(LevelGenerationManagerTest, GeneratesByLevelNumberWithEventsOnlyThroughTheInterface) {
  MakeLevelManager(2);
  Pipeline p = MakePipeline({Plain("A"), Plain("B"), Plain("C")});
  RecordEvents(*p.manager);
  // Without an argument the number comes from the level manager, here 2, which picks the second
  // template.
  EXPECT_EQ(p.manager->GetTemplate().Name(), "B") << "ready from its creation on";
  EXPECT_EQ(p.manager->GetTemplate(3).Name(), "C");

  const Ref<SceneObject> b = p.manager->GenerateLevel();
  const Ref<SceneObject> c = p.manager->GenerateLevel(3);
  ASSERT_TRUE(b && c);
  EXPECT_EQ(b->Name(), "B");
  EXPECT_EQ(b->GetComponent<LevelInfo>()->Level(), 2);
  EXPECT_EQ(c->GetComponent<LevelInfo>()->Level(), 3);
  EXPECT_TRUE(Take().empty()) << "the manager's own generation raises nothing";
  EXPECT_EQ(p.manager->GetLevel(), b);
  EXPECT_EQ(p.manager->GetLevel(3), c);
  EXPECT_EQ(p.manager->GetLevel<LevelInfo>(3)->Level(), 3);
  EXPECT_EQ(p.manager->GetLevel<LevelInfo>(), b->GetComponent<LevelInfo>());
  EXPECT_EQ(p.manager->GetLevels(4), nullptr);

  // Through the generation interface: the current level, framed by the events.
  IGenerationManager& pipeline = *p.manager;
  pipeline.Generate();
  // The argument is a quantity here and not a level number: it makes two more copies of the
  // current level, B. With the one from GenerateLevel, level 2 then holds four objects.
  pipeline.Generate(2);
  EXPECT_EQ(Take(),
            (Strings{"before", "generate:B", "before", "generate:B", "before", "generate:B"}));
  ASSERT_NE(p.manager->GetLevels(), nullptr);
  EXPECT_EQ(p.manager->GetLevels()->size(), 4u);
}

TEST_F(LevelGenerationManagerTest, WithoutAProviderNothingIsGenerated) {
  // The provider component is still on the object, but the manager does not fall back to it during
  // creation.
  Pipeline p = MakePipeline(
      {Plain("A")}, [](LevelGenerationManager& m, LevelProvider&) { m.SetProvider(nullptr); });
  engine::ScopedLogCapture log;
  EXPECT_FALSE(p.manager->GetTemplate(1));
  EXPECT_FALSE(p.manager->GenerateLevel());
  EXPECT_FALSE(p.manager->GenerateLevel(1));
  EXPECT_TRUE(p.collector->Collection().empty());
  EXPECT_TRUE(log.Contains("no provider"));
}

TEST_F(LevelGenerationManagerTest, AScenePlacedLevelIsPlayedEverywhereWhileAChildOfItIsActive) {
  for (const bool childActive : {true, false}) {
    // The previous round's manager would otherwise still be the instance, and the new pipeline
    // would be destroyed as a duplicate.
    Restart();
    SceneObject& placed = Create("Placed level");
    Create("Track", &placed).SetActive(childActive);
    Pipeline p =
        MakePipeline({Plain("A"), Plain("B")}, [&](LevelGenerationManager& m, LevelProvider&) {
          m.SetSceneLevel(&placed, Plain("Copy"));
        });
    EXPECT_EQ(placed.ActiveSelf(), !childActive);
    // With an active child, the copy is given for each number asked. Otherwise two templates
    // repeat, so level 3 is A again and level 4 is B.
    EXPECT_EQ(Sequence(*p.provider, 3),
              childActive ? Strings(3, "Copy") : (Strings{"A", "B", "A"}));
    EXPECT_EQ(p.manager->GenerateLevel(4)->Name(), childActive ? "Copy" : "B");
  }
}

TEST_F(LevelGenerationManagerTest, TheEndPointIsTheLastLevelObjectWhileItExists) {
  Pipeline p = MakePipeline({Plain("A")});
  p.object->GetTransform().SetPosition({0, 0, -7});
  EXPECT_EQ(p.manager->EndPoint(), &p.manager->GetTransform());
  const Ref<SceneObject> a = p.manager->GenerateLevel(1);
  const Ref<SceneObject> b = p.manager->GenerateLevel(2);
  EXPECT_EQ(p.manager->EndPoint(), &b->GetTransform());
  // An int is a level number and the clear acts at once; the delayed forms take a float first. The
  // end point moves back to the remaining level without waiting for a step.
  p.manager->Clear(2);
  EXPECT_EQ(p.manager->EndPoint(), &a->GetTransform());
  p.manager->Clear();
  Step();
  EXPECT_EQ(p.manager->EndPoint(), &p.manager->GetTransform());
}

TEST_F(LevelGenerationManagerTest, DelayedClearsWaitGameSecondsAndAreDroppedWithTheManager) {
  const Ref<LevelManager> levels = MakeLevelManager(1);
  for (const bool destroyManager : {false, true}) {
    // The previous round left the current level at 3.
    levels->GoToLevelImmediate(1);
    Pipeline p = MakePipeline({Plain("A")});
    LevelGenerationManager& m = *p.manager;
    const Ref<SceneObject> x = m.GenerateLevel(1);
    const Ref<SceneObject> y1 = m.GenerateLevel(3);
    // Two objects of level 3 tell clearing the first apart from clearing the whole level.
    const Ref<SceneObject> y2 = m.GenerateLevel(3);
    const Ref<SceneObject> z = m.GenerateLevel(4);
    m.ClearFirst(1.0f);  // of the level current in a second
    m.ClearFirst(1.5f, 4);
    m.Clear(2.0f, 3);
    // The level changes after the clears were requested, so the first one must look up the current
    // level when it is due, taking y1 and sparing x.
    levels->GoToLevelImmediate(3);
    if (destroyManager) GetScene().Destroy(m);

    // The clears are due at 1.0, 1.5 and 2.0 seconds, and the checks at 0.9, 1.1, 1.6 and 2.1 fall
    // around them, so each step shows exactly one more object gone.
    Simulate(0.9);
    EXPECT_TRUE(x && y1 && y2 && z);
    Simulate(0.2);
    EXPECT_EQ(!y1, !destroyManager) << "the first of level 3, not of level 1";
    EXPECT_TRUE(x && y2 && z);
    Simulate(0.5);
    EXPECT_EQ(!z, !destroyManager);
    Simulate(0.5);
    EXPECT_EQ(!y2, !destroyManager);
    EXPECT_TRUE(x);

    // Whatever was not cleared is destroyed by hand, x in both rounds and all four when the
    // manager was destroyed early.
    for (const Ref<SceneObject>& level : {x, y1, y2, z}) {
      if (level) GetScene().Destroy(*level);
    }
    GetScene().Destroy(*p.object);
    Step();
  }
}

TEST_F(LevelGenerationManagerTest, ResettingTheGenerationIsNotSupported) {
  Pipeline p = MakePipeline({Plain("A"), Plain("B"), Plain("C")});
  const Strings before = Sequence(*p.provider, 4);
  engine::ScopedLogCapture log;
  p.manager->ResetGeneration();
  EXPECT_EQ(log.Lines().size(), 2u);
  EXPECT_TRUE(log.Contains("not implemented"));
  // The provider gives the same answers as before the call, so the refused reset left its order
  // untouched.
  EXPECT_EQ(Sequence(*p.provider, 4), before);
}

}  // namespace
