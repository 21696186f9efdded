/*
 * Checks that the component lists a scene keeps for each type agree with a fresh walk of the
 * object tree after many kinds of change. Walked filters what FindAll returns, Registered reads
 * the kept list, and ExpectInStep compares the two by object name. Two of the tests run a table of
 * named changes, where each entry starts from the tree the earlier ones left, so the entries
 * depend on their order. The tests on the UI system's canvases also cover the choice of root
 * canvases and their sorting order.
 */
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "support/SceneFixture.h"

namespace {

using engine::Button;
using engine::Canvas;
using engine::SceneObject;
using testing_support::SceneFixture;

// What a registry must hold at every moment: what a walk of the scene finds active and enabled,
// in the walk's order.
template <class T>
std::vector<std::string> Walked(const engine::Scene& scene) {
  std::vector<std::string> names;
  for (const T* t : scene.FindAll<T>(true)) {
    // The filter belongs to the expected side: a component that is switched off, or sits under an
    // inactive parent, must not count here.
    if (t->IsActiveAndEnabled()) names.push_back(t->Object().Name());
  }
  return names;
}

// Reads the registry unfiltered, so an entry that should have gone shows up as an extra name when
// compared with Walked.
template <class T>
std::vector<std::string> Registered(engine::Scene& scene) {
  std::vector<std::string> names;
  for (const T* t : scene.Registry<T>().InHierarchyOrder())
    names.push_back(t->Object().Name());
  return names;
}

class ComponentRegistryTest : public SceneFixture {
 protected:
  // Compares names in order, so the right components in the wrong order fail as well.
  void ExpectInStep(const std::string& after) {
    EXPECT_EQ(Registered<Button>(GetScene()), Walked<Button>(GetScene())) << "buttons " << after;
    EXPECT_EQ(Registered<Canvas>(GetScene()), Walked<Canvas>(GetScene())) << "canvases " << after;
    // The objects carry VerticalLayoutGroup, yet both sides are asked for LayoutGroup.
    EXPECT_EQ(Registered<engine::LayoutGroup>(GetScene()), Walked<engine::LayoutGroup>(GetScene()))
        << "layout groups " << after;
  }
};

// Two canvases, each with buttons, one nested canvas, layout groups: every way an object comes,
// goes, moves or is switched keeps both registries equal to the walk.
TEST_F(ComponentRegistryTest, StaysEqualToTheSceneWalk) {
  SceneObject& first = Create("first");
  first.AddComponent<Canvas>();
  SceneObject& second = Create("second");
  second.AddComponent<Canvas>();
  SceneObject& panel = Create("panel", &second);
  panel.AddComponent<Canvas>();
  panel.AddComponent<engine::VerticalLayoutGroup>();
  // Added after the panel's group although "first" stands earlier in the tree: a registry in order
  // of adding would give panel, first, while the walk gives first, panel.
  first.AddComponent<engine::VerticalLayoutGroup>();
  SceneObject& play = Create("play", &first);
  play.AddComponent<Button>();
  SceneObject& shop = Create("shop", &panel);
  auto& shopButton = shop.AddComponent<Button>();
  SceneObject& close = Create("close", &second);
  close.AddComponent<Button>();
  Step();
  ExpectInStep("at creation");
  // Depth first: play under first, then second's children, panel with its shop before close. The
  // literal list also rules out two empty lists passing as equal.
  ASSERT_EQ(Registered<Button>(GetScene()), (std::vector<std::string>{"play", "shop", "close"}));

  // For the buttons the table runs from play, shop, close. Shop drops out when disabled and again
  // with its inactive panel, returns under first, and leaves once more when put back under the
  // panel. Moving second and then close to the front gives close, shop, play.
  const struct {
    std::string what;
    std::function<void()> change;
  } changes[] = {
      {"disabling a button", [&] { shopButton.SetEnabled(false); }},
      {"enabling it again", [&] { shopButton.SetEnabled(true); }},
      {"deactivating a parent", [&] { panel.SetActive(false); }},
      {"reparenting under an active object", [&] { shop.SetParent(&first); }},
      {"reparenting under the inactive one", [&] { shop.SetParent(&panel); }},
      {"activating the parent", [&] { panel.SetActive(true); }},
      {"moving a branch to the front", [&] { second.SetAsFirstSibling(); }},
      {"moving a button before its sibling", [&] { close.SetAsFirstSibling(); }},
      {"a new object with a button", [&] { Create("again", &first).AddComponent<Button>(); }},
      {"destroying a branch", [&] { GetScene().Destroy(panel); }},
      {"destroying a button alone", [&] { GetScene().Destroy(*play.GetComponent<Button>()); }},
      {"destroying a canvas", [&] { GetScene().Destroy(first); }},
  };
  for (const auto& c : changes) {
    c.change();
    Step();
    ExpectInStep("after " + c.what);
  }
  // What the table leaves: shop went with panel, play lost its button, and "again" went with
  // first, so only close under second remains.
  EXPECT_EQ(Registered<Button>(GetScene()), (std::vector<std::string>{"close"}));
  EXPECT_EQ(Registered<Canvas>(GetScene()), (std::vector<std::string>{"second"}));
}

// The UI system's canvases come from the registry: root canvases only, by sorting order, then
// in the scene's order.
TEST_F(ComponentRegistryTest, CanvasesAreTheRootOnesBySortingOrderThenSceneOrder) {
  // Asks the UI system anew on each call, so every expectation below sees the list as it is at
  // that moment.
  const auto canvasNames = [&] {
    std::vector<std::string> names;
    for (const Canvas* c : engine::UiSystem::Ensure(GetScene()).Canvases())
      names.push_back(c->Object().Name());
    return names;
  };
  SceneObject& late = Create("late");
  late.AddComponent<Canvas>();
  SceneObject& top = Create("top");
  top.AddComponent<Canvas>().SetSortingOrder(5);
  SceneObject& early = Create("early");
  early.AddComponent<Canvas>();
  // Has a canvas above it in the tree, so it is no root and appears in none of the lists below.
  Create("nested", &early).AddComponent<Canvas>();
  // Sorting order 5 puts top last although it was created before early. No Step runs in this test,
  // so each change must show at once.
  EXPECT_EQ(canvasNames(), (std::vector<std::string>{"late", "early", "top"}));
  early.SetAsFirstSibling();
  EXPECT_EQ(canvasNames(), (std::vector<std::string>{"early", "late", "top"}));
  late.GetComponent<Canvas>()->SetEnabled(false);
  EXPECT_EQ(canvasNames(), (std::vector<std::string>{"early", "top"}));
}

// The canvases' order is kept between frames: every change of the tree or of the canvases leaves
// it equal to a fresh walk (root canvases, active and enabled, by sorting order, then scene order).
TEST_F(ComponentRegistryTest, KeptCanvasOrderFollowsEveryChange) {
  const auto listed = [&] {
    std::vector<std::string> names;
    for (const Canvas* c : engine::UiSystem::Ensure(GetScene()).Canvases())
      names.push_back(c->Object().Name());
    return names;
  };
  // The expected list, built from the tree on every call and sharing nothing with the order the UI
  // system keeps.
  const auto walked = [&] {
    std::vector<const Canvas*> roots;
    for (const Canvas* c : GetScene().FindAll<Canvas>(true)) {
      // The first comparison after a change comes before Step, when a destroyed canvas may still
      // be found by the walk.
      if (c->IsActiveAndEnabled() && c->IsRoot() && !c->PendingDestroy()) roots.push_back(c);
    }
    // Must be stable: canvases with equal sorting orders keep the scene order in which the walk
    // found them.
    std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
      return a->SortingOrder() < b->SortingOrder();
    });
    std::vector<std::string> names;
    for (const Canvas* c : roots)
      names.push_back(c->Object().Name());
    return names;
  };
  SceneObject& a = Create("a");
  a.AddComponent<Canvas>();
  // Has no canvas at first, so b counts as a root despite its parent. Once the table gives holder
  // a canvas, b becomes nested and leaves the list.
  SceneObject& holder = Create("holder");
  SceneObject& b = Create("b", &holder);
  b.AddComponent<Canvas>();
  SceneObject& c = Create("c");
  c.AddComponent<Canvas>();
  ASSERT_EQ(listed(), (std::vector<std::string>{"a", "b", "c"}));

  // Traced from a, b, c: the two moves give c, a, b and then b, c, a; nesting a leaves b, c, and
  // taking it out restores b, c, a. The holder's canvas replaces b, d joins at the end, and
  // sorting order 3 sends c behind it: holder, a, d, c.
  const struct {
    std::string what;
    std::function<void()> change;
  } changes[] = {
      {"moving a root to the front", [&] { c.SetAsFirstSibling(); }},
      {"moving the holder to the front", [&] { holder.SetAsFirstSibling(); }},
      {"nesting a canvas in another", [&] { a.SetParent(&c); }},
      {"taking it out again, last", [&] { a.SetParent(nullptr); }},
      {"a canvas on the holder", [&] { holder.AddComponent<Canvas>(); }},
      {"a new canvas first", [&] { Create("d").AddComponent<Canvas>(); }},
      {"raising a sorting order", [&] { c.GetComponent<Canvas>()->SetSortingOrder(3); }},
      {"deactivating the holder", [&] { holder.SetActive(false); }},
      {"activating it again", [&] { holder.SetActive(true); }},
      {"destroying a canvas", [&] { GetScene().Destroy(c); }},
  };
  for (const auto& change : changes) {
    change.change();
    // Compared both before and after Step, so a list that is only put right by the next frame
    // fails here.
    EXPECT_EQ(listed(), walked()) << "after " << change.what << ", in the same frame";
    Step();
    EXPECT_EQ(listed(), walked()) << "after " << change.what;
  }
  EXPECT_EQ(listed(), (std::vector<std::string>{"holder", "a", "d"}));
}

}  // namespace
