/*
 * Drives panels, tabs and navigation bars through simulated taps and checks what they show
 * afterwards. A shared fixture builds each panel inactive, configures it and then activates it,
 * and the two fixtures derived from it put pages under one screen that opens on start. A tap or a
 * call to Open begins a change that takes several frames, so the tests call Settle before they
 * check the outcome. Pages are told apart by their titles, which are the names they were created
 * with.
 */
#include <array>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/TextLabel.h"
#include "support/KitFixture.h"
#include "ui/NuboButton.h"
#include "ui/NuboNavigationBar.h"
#include "ui/NuboTabBar.h"
#include "ui/NuboTabButton.h"

namespace {

using Nuboworks::Panels::NuboButton;
using Nuboworks::Panels::NuboNavigationBar;
using Nuboworks::Panels::NuboPanel;
using Nuboworks::Panels::NuboTabBar;
using Nuboworks::Panels::NuboTabButton;
using Nuboworks::Panels::PanelState;
using Nuboworks::Panels::PanelType;

const engine::Color kOn = engine::Color::FromBytes(60, 196, 98);
const engine::Color kOff = engine::Color::FromBytes(150, 156, 168);
const engine::Color kPressed = engine::Color::FromBytes(40, 40, 40);

class KitPanelsTest : public kit_testing::KitFixture {
 protected:
  // A full-screen panel set up before it registers, as scene data is.
  template <class T = NuboPanel>
  T& MakePanel(const std::string& name, engine::SceneObject* parent, PanelType type,
               const std::type_identity_t<std::function<void(T&)>>& configure = {}) {
    // Without a parent the panel goes straight under the canvas. The object stays inactive until
    // type, title and configure are all in place; activating it earlier would let the panel come
    // up with its defaults.
    auto& object = Create(name, parent ? parent : &CanvasObject());
    object.SetActive(false);
    object.AddComponent<engine::RectTransform>().Stretch();
    T& panel = object.template AddComponent<T>();
    panel.SetPanelType(type);
    panel.SetTitle(name);
    // An omitted configure is an empty function, which tests false. Its parameter type takes no
    // part in deducing T, so a lambda can be passed and T comes from the call or defaults to
    // NuboPanel.
    if (configure) configure(panel);
    object.SetActive(true);
    return panel;
  }
  // The bounds are read once, before the press, so the release lands on the same point even if the
  // control changes in between.
  void Tap(engine::SceneObject& control) {
    const engine::UiRect r = control.GetComponent<engine::RectTransform>()->ScreenBounds();
    Press(r.Center());
    Release(r.Center());
  }
  // Ninety steps leave room for one page to close and the next to open after it.
  void Settle() { Step(90); }
};

// Three pages under one screen, a tab for each in a bar along the top.
class TabsTest : public KitPanelsTest {
 protected:
  // Every test starts with page 0 open and the other two closed. The pages don't open on start, so
  // the first is opened here by hand.
  TabsTest() {
    screen = &MakePanel("Screen", nullptr, PanelType::Independent,
                        [](NuboPanel& p) { p.PanelProperties().OpenOnStart = true; });
    auto& bar =
        MakePanel<NuboTabBar>("Tabs", &screen->Object(), PanelType::Independent,
                              [](NuboTabBar& p) { p.PanelProperties().OpenOnStart = true; });
    for (std::size_t i = 0; i < pages.size(); ++i) {
      const std::string name = "Page " + std::to_string(i);
      pages[i] = &MakePanel(name, &screen->Object(), PanelType::Dependent);
      // The tabs sit at x = 180, 540 and 900; at 340 wide they leave gaps of 20, so a tap can't
      // hit two of them.
      auto& control = Control("Tab " + std::to_string(i), &bar.Object(),
                              {180.0f + 360.0f * static_cast<float>(i), 1850}, {340, 120});
      auto& label = Create("Label", &control).AddComponent<engine::TextLabel>();
      // Any text that differs from the page title will do, as it shows that the tab replaced it.
      label.SetText("placeholder");
      auto& tab = control.AddComponent<NuboTabButton>();
      tab.Panel = *pages[i];
      tab.SwapColors = true;
      tab.OnColor = kOn;
      tab.OffColor = kOff;
      tab.PressedColor = kPressed;
      tab.TargetGraphic = *control.GetComponent<engine::UiImage>();
      tab.TargetText = label;
      tabs[i] = &tab;
    }
    // One frame runs with all pages and tabs in place before the first page is asked to open.
    Step();
    pages[0]->Open();
    Settle();
  }

  // Which pages are open, and whether each tab shows it.
  void ExpectOnly(std::size_t open) {
    for (std::size_t i = 0; i < pages.size(); ++i) {
      EXPECT_EQ(pages[i]->GetPanelState(), i == open ? PanelState::Opened : PanelState::Closed)
          << "page " << i;
      // A closed page must be switched off as an object too, not just report the closed state.
      EXPECT_EQ(pages[i]->Object().ActiveSelf(), i == open) << "page " << i;
      EXPECT_EQ(tabs[i]->IsOn(), i == open) << "tab " << i;
      EXPECT_EQ(tabs[i]->TargetGraphic.Get()->GetColor(), i == open ? kOn : kOff) << "tab " << i;
    }
  }

  NuboPanel* screen = nullptr;
  std::array<NuboPanel*, 3> pages{};
  std::array<NuboTabButton*, 3> tabs{};
};

TEST_F(TabsTest, EachTabShowsItsPageAndOnlyThatOne) {
  ExpectOnly(0);
  EXPECT_EQ(tabs[1]->TargetText.Get()->Text(), "Page 1") << "a tab with a label shows its title";
  // The order covers a jump over a tab, a step back and a second tap on tab 1, which must leave
  // its page open.
  for (std::size_t tab : {2u, 1u, 1u, 0u, 2u}) {
    Tap(tabs[tab]->Object());
    EXPECT_TRUE(tabs[tab]->IsOn()) << "on at once, while its page still waits for the other";
    Settle();
    ExpectOnly(tab);
  }
}

TEST_F(TabsTest, APressShowsThePressedColourAndABlockedTabOnlyRefreshes) {
  const glm::vec2 at =
      tabs[1]->Object().GetComponent<engine::RectTransform>()->ScreenBounds().Center();
  Press(at);
  EXPECT_EQ(tabs[1]->TargetGraphic.Get()->GetColor(), kPressed);
  // Blocking falls between press and release, so the tab already shows the pressed colour when its
  // click is refused. Page 0 must stay open and the colour must still be put back.
  tabs[1]->BlockEvents(nullptr);
  Release(at);
  Settle();
  ExpectOnly(0);
  EXPECT_EQ(tabs[1]->TargetGraphic.Get()->GetColor(), kOff) << "the pressed colour went";

  tabs[1]->UnblockEvents(nullptr);
  // With this set, tapping the tab of the open page closes it and no page remains open, unlike the
  // repeated tap in the test above.
  tabs[0]->SelfClickToClose = true;
  Tap(tabs[0]->Object());
  Settle();
  EXPECT_EQ(pages[0]->GetPanelState(), PanelState::Closed) << "a tap on its open page's tab";
  EXPECT_FALSE(tabs[0]->IsOn());
}

// Two pages of one screen, each with a bar that names it and leads back.
class NavigationTest : public KitPanelsTest {
 protected:
  struct Page {
    NuboPanel* panel = nullptr;
    NuboNavigationBar* bar = nullptr;
  };

  // Neither page is opened here, so each test decides which comes first and starts with no
  // previous page.
  NavigationTest() {
    auto& screen = MakePanel("Screen", nullptr, PanelType::Independent,
                             [](NuboPanel& p) { p.PanelProperties().OpenOnStart = true; });
    home = MakePage(screen, "Home");
    shop = MakePage(screen, "Shop");
    Step();
  }

  Page MakePage(NuboPanel& screen, const std::string& title) {
    Page page;
    page.panel = &MakePanel(title, &screen.Object(), PanelType::Dependent);
    page.bar = &MakePanel<NuboNavigationBar>(
        title + " Bar", &page.panel->Object(), PanelType::Independent, [&](NuboNavigationBar& bar) {
          // The tests never open the bar themselves; it has to follow its page for the titles to
          // be filled in.
          bar.PanelProperties().WithParent = true;
          engine::SceneObject& at = bar.Object();
          bar.PanelTitleText = Create("Title", &at).AddComponent<engine::TextLabel>();
          bar.PreviousPanelTitleText = Create("Back Title", &at).AddComponent<engine::TextLabel>();
          bar.BackButton = Control("Back", &at, {150, 1850}, {260, 120}).AddComponent<NuboButton>();
        });
    return page;
  }

  static std::string Title(const Page& page) { return page.bar->PanelTitleText.Get()->Text(); }
  static std::string BackTitle(const Page& page) {
    return page.bar->PreviousPanelTitleText.Get()->Text();
  }
  static bool BackShown(const Page& page) {
    // Reads the button's own switch, which a closed page above it doesn't alter.
    return page.bar->BackButton.Get()->Object().ActiveSelf();
  }

  Page home;
  Page shop;
};

TEST_F(NavigationTest, BackReturnsToThePageItCameFrom) {
  home.panel->Open();
  Settle();
  EXPECT_EQ(Title(home), "Home");
  EXPECT_FALSE(BackShown(home)) << "opened directly: nowhere to go back to";
  EXPECT_EQ(BackTitle(home), "");

  shop.panel->Open();
  Settle();
  EXPECT_EQ(home.panel->GetPanelState(), PanelState::Closed);
  EXPECT_EQ(Title(shop), "Shop");
  EXPECT_TRUE(BackShown(shop));
  EXPECT_EQ(BackTitle(shop), "Home");

  // Going back counts as a move like any other: after Home, Shop and back, Home names Shop as the
  // page before it rather than having nowhere to return to.
  Tap(shop.bar->BackButton.Get()->Object());
  Settle();
  EXPECT_EQ(home.panel->GetPanelState(), PanelState::Opened);
  EXPECT_EQ(shop.panel->GetPanelState(), PanelState::Closed);
  EXPECT_EQ(BackTitle(home), "Shop") << "and from there back again";

  // Home was open just before, so there is a page to go back to; the hidden button and the empty
  // title come from this flag alone.
  shop.bar->ShowBackButton = false;
  shop.panel->Open();
  Settle();
  EXPECT_FALSE(BackShown(shop));
  EXPECT_EQ(BackTitle(shop), "");
}

}  // namespace
