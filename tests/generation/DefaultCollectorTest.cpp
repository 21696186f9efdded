/*
 * Checks a collector that holds scene objects in the order they were collected. Clearing takes an
 * object off the list at once but destroys it only at the end of the frame. The tests therefore
 * look at the collection first, call Step(), and then see which references have turned false.
 */
#include <gtest/gtest.h>

#include "generation/DefaultCollector.h"
#include "generation/GenerationFixture.h"

namespace {

using engine::Ref;
using engine::SceneObject;
using generation_testing::Names;

class DefaultCollectorTest : public testing_support::SceneFixture {
 protected:
  DefaultCollectorTest() : collector(Create("Collector").AddComponent<DefaultCollector>()) {}

  // Creates and collects in one go, so the order of calls decides which object is first and which
  // is last.
  Ref<SceneObject> Collected(const std::string& name) {
    SceneObject& o = Create(name);
    collector->Collect(o);
    return o;
  }

  Ref<DefaultCollector> collector;
};

TEST_F(DefaultCollectorTest, ClearingOneObjectDestroysOnlyAHeldOneAtTheEndOfTheFrame) {
  const Ref<SceneObject> a = Collected("a");
  const Ref<SceneObject> b = Collected("b");
  const Ref<SceneObject> foreign = Create("foreign");

  // This object was never collected, so clearing it must do nothing; it is still alive after the
  // step below.
  collector->Clear(GenerationObject(foreign));
  // Carries the name of a held object but wraps a template, not a scene object.
  collector->Clear(GenerationObject(engine::Template("a", nullptr)));  // another kind
  collector->Clear(GenerationObject(a));
  EXPECT_EQ(Names(collector->Collection()), (std::vector<std::string>{"b"}));
  EXPECT_TRUE(a) << "destruction waits for the end of the frame";
  Step();
  EXPECT_FALSE(a);
  EXPECT_TRUE(b);
  EXPECT_TRUE(foreign);
}

TEST_F(DefaultCollectorTest, ClearDestroysEverythingAndFirstAndLastTakeTheEnds) {
  const Ref<SceneObject> a = Collected("a");
  const Ref<SceneObject> b = Collected("b");
  const Ref<SceneObject> c = Collected("c");
  const Ref<SceneObject> d = Collected("d");
  EXPECT_EQ(collector->FirstCollectedEntity(), a);
  EXPECT_EQ(collector->LastCollectedEntity(), d);

  // Takes off a and d, leaving b and c in their order.
  collector->ClearFirst();
  collector->ClearLast();
  EXPECT_EQ(Names(collector->Collection()), (std::vector<std::string>{"b", "c"}));
  Step();
  EXPECT_FALSE(a);
  EXPECT_FALSE(d);
  EXPECT_TRUE(b);

  collector->Clear();
  EXPECT_TRUE(collector->Collection().empty());
  Step();
  EXPECT_FALSE(b);
  EXPECT_FALSE(c);
}

TEST_F(DefaultCollectorTest, AnEmptyCollectorHasNoEndsAndIgnoresClearing) {
  const Ref<SceneObject> bystander = Create("bystander");
  collector->ClearFirst();
  collector->ClearLast();
  collector->Clear();
  EXPECT_FALSE(collector->FirstCollectedEntity());
  EXPECT_FALSE(collector->LastCollectedEntity());
  // The empty result can still be asked for its id, which is empty as well.
  EXPECT_FALSE(collector->FirstCollectedEntity().Id());
  Step();
  EXPECT_TRUE(bystander);
}

}  // namespace
