/*
 * Checks how a component becomes the single instance of its scene, either by deriving from
 * SceneSingleton or by holding a SceneSingletonEmbedded. The two differ over a second instance:
 * the first way leaves it alive but unregistered, the second destroys its whole object. The
 * remaining tests cover lookup during creation, after destruction and in a new scene, then the
 * weak references of the target registry and the search for a LevelInfo among ancestors. Where
 * something is destroyed, a frame is run before the result is read.
 */
#include <gtest/gtest.h>

#include "core/CameraManager.h"
#include "core/LevelInfo.h"
#include "core/SceneSingleton.h"
#include "core/TargetManager.h"
#include "support/SceneFixture.h"

namespace {

using testing_support::SceneFixture;

class Manager : public SceneSingleton<Manager> {
 public:
  int id = 0;
};

// Another base, registering through the embedded rule directly.
class DirectManager : public engine::Component {
 public:
  // Constructing the registration with this is what registers the component, so it cannot happen
  // before OnCreate.
  void OnCreate() override { registration_.emplace(this); }
  static DirectManager* Instance() {
    // A temporary made with a null owner serves just to ask for the registered instance.
    return SceneSingletonEmbedded<DirectManager>(nullptr).Instance();
  }

 private:
  // Empty until OnCreate fills it.
  std::optional<SceneSingletonEmbedded<DirectManager>> registration_;
};

// Asks for the manager while the tree is still being created.
class EarlyUser : public engine::Component {
 public:
  void OnCreate() override { seen = Manager::Instance(); }
  Manager* seen = nullptr;
};

using SceneSingletonTest = SceneFixture;

TEST_F(SceneSingletonTest, FirstCreatedRegistersMovesToTheRootAndPersists) {
  auto& holder = Create("holder");
  // Starting under a holder makes the null parent below proof that registering moved the object to
  // the root.
  auto& object = Create("manager", &holder);
  auto& first = object.AddComponent<Manager>();
  EXPECT_EQ(Manager::Instance(), &first);
  EXPECT_EQ(object.Parent(), nullptr);
  EXPECT_TRUE(object.Persistent());

  // A second one is neither registered nor destroyed.
  auto& second = Create("other").AddComponent<Manager>();
  // The reference turns false if its component is destroyed, so the test can check after a frame
  // without touching a dead object.
  engine::Ref<Manager> secondRef = second;
  Step();
  EXPECT_EQ(Manager::Instance(), &first);
  EXPECT_TRUE(secondRef);
}

TEST_F(SceneSingletonTest, SecondDirectRegistrationIsDestroyedWholesale) {
  auto& first = Create("a").AddComponent<DirectManager>();
  auto& secondObject = Create("b");
  secondObject.AddComponent<DirectManager>();
  // Refers to the object and not the component, so it shows that all of "b" is gone.
  engine::Ref<engine::SceneObject> second = secondObject;
  Step();
  EXPECT_FALSE(second);
  EXPECT_EQ(DirectManager::Instance(), &first);
}

TEST_F(SceneSingletonTest, InstanceBeforeTheCreationHandlerFindsTheComponent) {
  engine::Template tmpl("Boot", [](engine::SceneObject& root) {
    // EarlyUser is on the root and added first, so it asks before the Manager's own creation
    // handler has run. The id 7 proves that it found the one made by this template.
    root.AddComponent<EarlyUser>();
    root.GetScene().CreateObject("Managers", &root).AddComponent<Manager>().id = 7;
  });
  auto& root = GetScene().Instantiate(tmpl);
  auto* user = root.GetComponent<EarlyUser>();
  ASSERT_NE(user->seen, nullptr);
  EXPECT_EQ(user->seen->id, 7);
  EXPECT_EQ(Manager::Instance(), user->seen);
}

TEST_F(SceneSingletonTest, MissingOrDestroyedManagerReadsAsAbsent) {
  EXPECT_EQ(Manager::Instance(), nullptr);
  // Asking early does not stop a later one from registering.
  auto& object = Create("m");
  auto& m = object.AddComponent<Manager>();
  EXPECT_EQ(Manager::Instance(), &m);
  GetScene().Destroy(object);
  Step();
  EXPECT_EQ(Manager::Instance(), nullptr);
}

TEST_F(SceneSingletonTest, EachSceneStartsWithNoneRegistered) {
  Create("m").AddComponent<Manager>();
  // The old manager is never destroyed by hand, so only the change of scene can have cleared the
  // registration.
  Restart();
  EXPECT_EQ(Manager::Instance(), nullptr);
  auto& fresh = Create("m").AddComponent<Manager>();
  EXPECT_EQ(Manager::Instance(), &fresh);
}

TEST_F(SceneSingletonTest, RegistriesHoldWeakReferences) {
  auto& managers = Create("managers");
  auto& targets = managers.AddComponent<Hypercasual::Core::TargetManager>();
  managers.AddComponent<Hypercasual::Core::CameraManager>();
  auto& player = Create("player");
  targets.SetTarget(&player.GetTransform());
  EXPECT_EQ(Hypercasual::Core::TargetManager::Instance()->Target(), &player.GetTransform());
  EXPECT_FALSE(Hypercasual::Core::CameraManager::Instance()->ActiveCamera().Id());
  // The target is held by the registry alone after this, and must read as null instead of keeping
  // a pointer to the destroyed player.
  GetScene().Destroy(player);
  Step();
  EXPECT_EQ(targets.Target(), nullptr);
}

TEST_F(SceneSingletonTest, LevelInfoIsFoundFromTheNearestAncestor) {
  auto& level = Create("level");
  level.AddComponent<LevelInfo>().SetLevel(4);
  auto& part = Create("part", &level);
  auto& hoop = Create("hoop", &part);
  // Neither the hoop nor the part has a LevelInfo, so the search has to climb two parents to reach
  // level 4. An object with none above it gets null.
  ASSERT_NE(LevelInfo::Of(hoop), nullptr);
  EXPECT_EQ(LevelInfo::Of(hoop)->Level(), 4);
  EXPECT_EQ(LevelInfo::Of(Create("loose")), nullptr);
}

}  // namespace
