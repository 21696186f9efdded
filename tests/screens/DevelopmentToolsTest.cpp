/*
 * Exercises the tools of a development build: the console and frame-rate panels, opened by holding
 * a finger on a screen corner, and the cohort panel, which shuts itself unless told it runs in
 * such a build. Touches are injected as a press and a release at the middle of a named spot, with
 * the hold counted in frames, 60 to a second. SetUp builds the development screens, and the test
 * that loops over hold times builds them anew for each case.
 */
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "ScreensFixture.h"
#include "content/DevelopmentPanelsPrefab.h"
#include "core/LevelManager.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/TextLabel.h"
#include "screens/ABTestsPanel.h"
#include "screens/DebugConsolePanel.h"
#include "screens/FrameRatePanel.h"

namespace {

using content::DevelopmentPanelsPrefab;
using screens_testing::ScreensFixture;

class DevelopmentToolsTest : public ScreensFixture {
 protected:
  void SetUp() override { BuildScreens({.development = true}); }

  // A name that is not found fails the test and yields the origin, so the caller carries on
  // without dereferencing null.
  glm::vec2 Middle(std::string_view name) {
    engine::SceneObject* object = GetScene().Find(name, true);
    EXPECT_NE(object, nullptr) << name;
    if (!object) return {};
    const engine::UiRect bounds = object->GetComponent<engine::RectTransform>()->ScreenBounds();
    return (bounds.min + bounds.max) * 0.5f;
  }

  // A finger held on the spot for `seconds`, then lifted, and time for a panel to move.
  void Hold(std::string_view spot, double seconds) {
    const glm::vec2 at = Middle(spot);
    In().InjectPress(at);
    // Adding 0.5 rounds to the nearest frame: 2.4 s is 144 frames, even if the product comes out a
    // hair below and would otherwise be cut to 143.
    Step(static_cast<int>(seconds * 60.0 + 0.5));
    In().InjectRelease(at);
    Step(60);
  }
};

TEST_F(DevelopmentToolsTest, AHeldCornerOpensItsPanelOnlyAfterTheHoldTime) {
  struct Case {
    double seconds;
    bool opens;
  };
  // The cases close in on the hold time from both sides: 2.4 s is too short and 2.6 s is enough.
  for (const Case c :
       {Case{0.1, false}, Case{1.5, false}, Case{2.4, false}, Case{2.6, true}, Case{8.0, true}}) {
    SCOPED_TRACE(testing::Message() << "held " << c.seconds << " s");
    // SetUp has already built one set of screens. Starting over keeps a panel opened by one case
    // from being toggled shut by the next.
    Fresh();
    AddSystems();
    BuildScreens({.development = true});
    Hold(DevelopmentPanelsPrefab::kConsoleCornerName, c.seconds);
    // However long it is held, a press toggles once.
    EXPECT_EQ(Screen<DebugConsolePanel>().IsOpened(), c.opens);
    EXPECT_TRUE(Screen<FrameRatePanel>().IsClosed()) << "the other corner's panel stays shut";
    EXPECT_TRUE(Manager().IsNotPlaying()) << "the spot takes the press: the level does not start";
  }
}

TEST_F(DevelopmentToolsTest, TheSameHoldClosesAToolAndTheConsolesButtonDoesToo) {
  auto& frameRate = Screen<FrameRatePanel>();
  Hold(DevelopmentPanelsPrefab::kFrameRateCornerName, 3.0);
  ASSERT_TRUE(frameRate.IsOpened());
  Hold(DevelopmentPanelsPrefab::kFrameRateCornerName, 1.0);
  EXPECT_TRUE(frameRate.IsOpened()) << "a short press leaves it open";
  Hold(DevelopmentPanelsPrefab::kFrameRateCornerName, 3.0);
  EXPECT_TRUE(frameRate.IsClosed());

  auto& console = Screen<DebugConsolePanel>();
  Hold(DevelopmentPanelsPrefab::kConsoleCornerName, 3.0);
  ASSERT_TRUE(console.IsOpened());
  engine::SceneObject* close = console.Object().FindChild("Box")->FindChild("Close");
  ASSERT_NE(close, nullptr);
  Click(*close);
  // Hold ends with a second of frames, but after this click the closing has to be waited for.
  EXPECT_TRUE(RunUntil([&] { return console.IsClosed(); }, 2.0));
}

TEST_F(DevelopmentToolsTest, TheToolsShowTheFrameRateAndTheNewestLogLines) {
  Hold(DevelopmentPanelsPrefab::kFrameRateCornerName, 3.0);
  Hold(DevelopmentPanelsPrefab::kConsoleCornerName, 3.0);
  engine::LogInfo("first line for the console");
  engine::LogWarning("second line for the console");
  Step(30);

  auto& frameRate = Screen<FrameRatePanel>();
  EXPECT_NEAR(frameRate.FramesPerSecond(), 60.0f, 0.5f) << "the fixture runs 60 frames a second";
  EXPECT_EQ(frameRate.FrameRateText.Get()->Text(), "60 FPS");

  auto& console = Screen<DebugConsolePanel>();
  const std::string& shown = console.Shown();
  EXPECT_EQ(console.ConsoleText.Get()->Text(), shown);
  // Each line carries its level as a prefix. The comparison is with the end of the text only,
  // since earlier log lines may stand above these two.
  const std::string tail = "info: first line for the console\nwarning: second line for the console";
  ASSERT_GE(shown.size(), tail.size());
  EXPECT_EQ(shown.substr(shown.size() - tail.size()), tail) << shown;
  // Lines are separated by newlines, so their number is one more than the newlines counted.
  EXPECT_LE(std::count(shown.begin(), shown.end(), '\n') + 1,
            static_cast<std::ptrdiff_t>(console.lineCount) + 1);
}

TEST_F(DevelopmentToolsTest, TheCohortPanelClosesItselfOutsideADevelopmentBuild) {
  auto& panel = Screen<ABTestsPanel>();
  panel.SetDevelopmentBuild(false);
  panel.Open();
  EXPECT_TRUE(RunUntil([&] { return panel.IsClosed(); }, 2.0));
  EXPECT_EQ(panel.CohortText.Get()->Text(), "") << "it never opened far enough to show a cohort";

  // The same panel object opens once the flag is set, so the earlier refusal leaves no lasting
  // mark on it.
  panel.SetDevelopmentBuild(true);
  panel.Open();
  EXPECT_TRUE(RunUntil([&] { return panel.IsOpened(); }, 2.0));
}

}  // namespace
