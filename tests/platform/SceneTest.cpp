#include <gtest/gtest.h>

#include "platform/scene/Scene.h"
#include "support/SceneFixture.h"

namespace {

using engine::Component;
using engine::Ref;
using engine::SceneObject;
using testing_support::Recorder;
using testing_support::SceneFixture;

// Records every hook it receives, prefixed with its tag.
class Probe : public Component {
 public:
  Probe(Recorder& recorder, std::string tag) : recorder_(&recorder), tag_(std::move(tag)) {}
  void OnCreate() override { Log("create"); }
  void OnEnable() override { Log("enable"); }
  void OnStart() override { Log("start"); }
  void OnFixedStep() override { Log("fixed"); }
  void OnUpdate() override { Log("update"); }
  void OnLateUpdate() override { Log("late"); }
  void OnDisable() override { Log("disable"); }
  void OnDestroy() override { Log("destroy"); }
  void OnApplicationQuit() override { Log("quit"); }

 private:
  void Log(const char* hook) { recorder_->Add(tag_ + ":" + hook); }
  Recorder* recorder_;
  std::string tag_;
};

// Only the start hook: must never be called for other phases.
class StartOnly : public Component {
 public:
  explicit StartOnly(int& starts) : starts_(&starts) {}
  void OnStart() override { ++*starts_; }

 private:
  int* starts_;
};

using SceneLifeTest = SceneFixture;

TEST_F(SceneLifeTest, HooksRunInFrameOrderAndOnlyAfterStart) {
  Recorder& r = Rec();
  auto& o = Create("probe");
  o.AddComponent<Probe>(r, "p");
  EXPECT_EQ(r.Entries(), (std::vector<std::string>{"p:create", "p:enable"}));
  r.Clear();

  // 1/60 s frames: the first physics step is due in the second frame.
  Step();
  EXPECT_EQ(r.Entries(), (std::vector<std::string>{"p:start", "p:update", "p:late"}));
  r.Clear();
  Step();
  EXPECT_EQ(r.Entries(), (std::vector<std::string>{"p:fixed", "p:update", "p:late"}));
}

TEST_F(SceneLifeTest, ComponentsCreatedByStartHooksStartInTheSameStep) {
  Recorder& r = Rec();
  class Spawner : public Component {
   public:
    explicit Spawner(Recorder& rec) : rec_(&rec) {}
    void OnStart() override {
      rec_->Add("spawner:start");
      Object().AddComponent<Probe>(*rec_, "child");
    }

   private:
    Recorder* rec_;
  };
  Create("s").AddComponent<Spawner>(r);
  Create("q").AddComponent<Probe>(r, "q");
  r.Clear();
  Step();
  // The probe created before the frame starts first; the spawned one after the others.
  ASSERT_GE(r.Entries().size(), 5u);
  EXPECT_EQ(r.Entries()[0], "spawner:start");
  EXPECT_EQ(r.Entries()[1], "child:create");
  EXPECT_EQ(r.Entries()[2], "child:enable");
  EXPECT_EQ(r.Entries()[3], "q:start");
  EXPECT_EQ(r.Entries()[4], "child:start");
}

TEST_F(SceneLifeTest, InactiveObjectsGetNoHooksUntilActivated) {
  Recorder& r = Rec();
  auto& parent = Create("parent");
  parent.SetActive(false);
  auto& child = Create("child", &parent);
  child.AddComponent<Probe>(r, "c");
  Step(3);
  EXPECT_TRUE(r.Entries().empty());

  parent.SetActive(true);
  EXPECT_EQ(r.Entries(), (std::vector<std::string>{"c:create", "c:enable"}));
  r.Clear();
  Step();
  EXPECT_EQ(r.Entries().front(), "c:start");

  r.Clear();
  parent.SetActive(false);
  EXPECT_EQ(r.Entries(), (std::vector<std::string>{"c:disable"}));
  EXPECT_FALSE(child.ActiveInHierarchy());
  EXPECT_TRUE(child.ActiveSelf());
}

TEST_F(SceneLifeTest, DisabledComponentIsCreatedButNotStartedUntilEnabled) {
  Recorder& r = Rec();
  auto& o = Create("o");
  auto& p = o.AddComponent<Probe>(r, "p");
  p.SetEnabled(false);
  r.Clear();
  Step(2);
  EXPECT_TRUE(r.Entries().empty());
  p.SetEnabled(true);
  Step();
  EXPECT_EQ(r.Entries()[0], "p:enable");
  // Start is still delivered once, at the next frame.
  EXPECT_EQ(r.Entries()[1], "p:start");
}

TEST_F(SceneLifeTest, DestructionWaitsForTheEndOfTheFrameAndHandlesReadAsNone) {
  Recorder& r = Rec();
  auto& o = Create("o");
  auto& child = Create("child", &o);
  auto& p = o.AddComponent<Probe>(r, "p");
  child.AddComponent<Probe>(r, "c");
  Ref<SceneObject> object = o;
  Ref<SceneObject> childRef = child;
  Ref<Probe> probe = p;
  Step();
  r.Clear();

  GetScene().Destroy(o);
  EXPECT_TRUE(object);  // still there until the frame ends
  EXPECT_TRUE(o.PendingDestroy());
  EXPECT_TRUE(p.PendingDestroy());
  Step();
  EXPECT_FALSE(object);
  EXPECT_FALSE(childRef);
  EXPECT_FALSE(probe);
  EXPECT_EQ(probe.Get(), nullptr);
  // The frame still ran for them; then disable before destroy, parents first.
  EXPECT_EQ(r.Entries(), (std::vector<std::string>{"p:fixed", "c:fixed", "p:update", "c:update",
                                                   "p:late", "c:late", "p:disable", "c:disable",
                                                   "p:destroy", "c:destroy"}));
  EXPECT_EQ(GetScene().RootCount(), 0u);
}

TEST_F(SceneLifeTest, DestroyingAComponentLeavesItsObject) {
  Recorder& r = Rec();
  auto& o = Create("o");
  auto& p = o.AddComponent<Probe>(r, "p");
  Ref<Probe> probe = p;
  GetScene().Destroy(p);
  EXPECT_EQ(o.GetComponent<Probe>(), nullptr);
  Step();
  EXPECT_FALSE(probe);
  EXPECT_EQ(o.ComponentCount(), 0u);
  EXPECT_EQ(GetScene().RootCount(), 1u);
}

// Lookups are kept per type: each answer must follow the components as they are added, marked
// for destruction and removed, for the type itself and for a base it is found through.
TEST_F(SceneLifeTest, GetComponentFollowsAddsAndDestructions) {
  Recorder& r = Rec();
  int starts = 0;
  auto& o = Create("o");
  EXPECT_EQ(o.GetComponent<Probe>(), nullptr);
  EXPECT_EQ(o.GetComponent<Component>(), nullptr);
  auto& only = o.AddComponent<StartOnly>(starts);
  EXPECT_EQ(o.GetComponent<Probe>(), nullptr);
  EXPECT_EQ(o.GetComponent<Component>(), &only);
  auto& first = o.AddComponent<Probe>(r, "first");
  auto& second = o.AddComponent<Probe>(r, "second");
  EXPECT_EQ(o.GetComponent<Probe>(), &first);
  GetScene().Destroy(first);
  EXPECT_EQ(o.GetComponent<Probe>(), &second);
  GetScene().Destroy(only);
  EXPECT_EQ(o.GetComponent<Component>(), &second);
  Step();
  EXPECT_EQ(o.GetComponent<Probe>(), &second);
  EXPECT_EQ(o.GetComponent<StartOnly>(), nullptr);
  GetScene().Destroy(second);
  Step();
  EXPECT_EQ(o.GetComponent<Probe>(), nullptr);
  EXPECT_EQ(o.GetComponent<Component>(), nullptr);
  auto& again = o.AddComponent<Probe>(r, "again");
  EXPECT_EQ(o.GetComponent<Probe>(), &again);
}

TEST_F(SceneLifeTest, DelayedDestructionCountsGameSeconds) {
  auto& o = Create("ball");
  Ref<SceneObject> ball = o;
  GetScene().Destroy(o, 1.0f);
  Simulate(0.9);
  EXPECT_TRUE(ball);
  Simulate(0.2);
  EXPECT_FALSE(ball);
}

TEST_F(SceneLifeTest, HandlesFromAnEarlierSceneNeverResolve) {
  Ref<SceneObject> old = Create("old");
  Restart();
  Create("new");
  EXPECT_FALSE(old);
}

TEST_F(SceneLifeTest, StartHookTypeIsNotCalledForOtherPhases) {
  int starts = 0;
  Create("o").AddComponent<StartOnly>(starts);
  Step(5);
  EXPECT_EQ(starts, 1);
}

TEST_F(SceneLifeTest, InstantiationDeliversCreationOnceTheTreeExistsParentsFirst) {
  Recorder& r = Rec();
  engine::Template tmpl("Hoop", [&](SceneObject& root) {
    // Children are filled in before the root's own component, yet the root is created first.
    auto& rim = GetScene().CreateObject("Rim", &root);
    rim.AddComponent<Probe>(r, "rim");
    r.Add("built rim");
    root.AddComponent<Probe>(r, "root");
  });
  auto& parent = Create("Level");
  auto& hoop = GetScene().Instantiate(tmpl, &parent, {1, 2, 3}, glm::quat(1, 0, 0, 0));
  EXPECT_EQ(r.Entries(), (std::vector<std::string>{"built rim", "root:create", "root:enable",
                                                   "rim:create", "rim:enable"}));
  EXPECT_EQ(hoop.Name(), "Hoop");
  EXPECT_EQ(hoop.Parent(), &parent);
  EXPECT_EQ(hoop.GetTransform().Position(), glm::vec3(1, 2, 3));
  // Same template, same identity; another one with the same name is a different template.
  engine::Template copy = tmpl;
  EXPECT_EQ(copy, tmpl);
  EXPECT_FALSE(engine::Template("Hoop", nullptr) == tmpl);
}

TEST_F(SceneLifeTest, QuitReachesCreatedComponentsOfActiveObjects) {
  Recorder& r = Rec();
  Create("a").AddComponent<Probe>(r, "a");
  auto& b = Create("b");
  b.AddComponent<Probe>(r, "b");
  b.SetActive(false);
  r.Clear();
  Quit();
  Quit();
  EXPECT_EQ(r.Entries(), (std::vector<std::string>{"a:quit"}));
}

TEST_F(SceneLifeTest, FindLooksDepthFirstAndSkipsInactive) {
  auto& a = Create("a");
  auto& target1 = Create("target", &a);
  Create("target");
  EXPECT_EQ(GetScene().Find("target"), &target1);
  a.SetActive(false);
  EXPECT_NE(GetScene().Find("target"), &target1);
  EXPECT_EQ(GetScene().Find("target", true), &target1);
  EXPECT_EQ(GetScene().Find("missing"), nullptr);
}

TEST_F(SceneLifeTest, ReparentingUnderAnInactiveParentDisables) {
  Recorder& r = Rec();
  auto& inactive = Create("inactive");
  inactive.SetActive(false);
  auto& o = Create("o");
  o.AddComponent<Probe>(r, "p");
  r.Clear();
  o.SetParent(&inactive);
  EXPECT_EQ(r.Entries(), (std::vector<std::string>{"p:disable"}));
  o.SetParent(nullptr);
  EXPECT_EQ(r.Entries().back(), "p:enable");
}

// Activity is asked after every change, so a kept answer that missed one shows: a grandparent's
// switch, a move between branches, a parent destroyed while the child is moved out first.
TEST_F(SceneLifeTest, ActiveInHierarchyFollowsEveryChangeUpTheBranch) {
  auto& top = Create("top");
  auto& middle = Create("middle", &top);
  auto& leaf = Create("leaf", &middle);
  auto& other = Create("other");
  auto& doomed = Create("doomed");
  EXPECT_TRUE(leaf.ActiveInHierarchy());

  top.SetActive(false);
  EXPECT_FALSE(leaf.ActiveInHierarchy());
  EXPECT_FALSE(middle.ActiveInHierarchy());
  EXPECT_TRUE(other.ActiveInHierarchy());
  middle.SetParent(&other);
  EXPECT_TRUE(leaf.ActiveInHierarchy());
  other.SetActive(false);
  EXPECT_FALSE(leaf.ActiveInHierarchy());
  leaf.SetParent(&doomed);
  EXPECT_TRUE(leaf.ActiveInHierarchy());
  leaf.SetParent(nullptr);
  GetScene().Destroy(doomed);
  Step();
  EXPECT_TRUE(leaf.ActiveInHierarchy());
  leaf.SetActive(false);
  EXPECT_FALSE(leaf.ActiveInHierarchy());
  leaf.SetActive(true);
  middle.SetParent(&top);
  top.SetActive(true);
  EXPECT_TRUE(middle.ActiveInHierarchy());
  EXPECT_FALSE(other.ActiveInHierarchy());
}

class CountingSystem : public engine::SceneSystem {};
class TallyingSystem : public CountingSystem {};
class OtherSystem : public engine::SceneSystem {};

// The answer to "which system is a T" holds across systems added later: none until one is, then
// the first one added of that kind (a subclass counts), however often it was asked before.
TEST_F(SceneLifeTest, SystemsAreFoundByKindAcrossLaterAdditions) {
  engine::Scene& scene = GetScene();
  EXPECT_EQ(scene.GetSystem<CountingSystem>(), nullptr);
  auto& other = scene.AddSystem<OtherSystem>();
  EXPECT_EQ(scene.GetSystem<CountingSystem>(), nullptr);
  EXPECT_EQ(scene.GetSystem<OtherSystem>(), &other);
  auto& tallying = scene.AddSystem<TallyingSystem>();
  EXPECT_EQ(scene.GetSystem<CountingSystem>(), &tallying);
  scene.AddSystem<CountingSystem>();
  EXPECT_EQ(scene.GetSystem<CountingSystem>(), &tallying);
  EXPECT_EQ(scene.GetSystem<TallyingSystem>(), &tallying);
  EXPECT_EQ(scene.GetSystem<OtherSystem>(), &other);
}

}  // namespace
