/*
 * Builds the screens and checks three things: which panels are open at the start, which progress
 * bar the chosen look shows, and whether each localized label has text that fits its box. Each
 * test calls BuildScreens first and then reads the panels through Screen or finds components in
 * the scene. The looping tests call Fresh and AddSystems before building again, so one round's
 * look or language is not carried into the next.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gameplay/InputPanel.h"
#include "gameplay/ScorePanel.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "screens/CoinsPanel.h"
#include "screens/FillProgressSlider.h"
#include "screens/LevelProgressPanel.h"
#include "screens/LosePanel.h"
#include "screens/PlayingPanel.h"
#include "screens/ScreensFixture.h"
#include "screens/SettingsPanel.h"
#include "screens/StageProgressSlider.h"
#include "screens/StartPanel.h"
#include "screens/WinPanel.h"
#include "ui/LocalizationTextSetterBehaviour.h"

namespace {

using Hypercasual::Core::LevelProgressPanel;
using Hypercasual::Core::ProgressSliderType;
using screens_testing::ScreensFixture;

class ScreensPrefabTest : public ScreensFixture {};

TEST_F(ScreensPrefabTest, TheStartScreenAndTheOverlaysOpenTheOthersWait) {
  BuildScreens();
  EXPECT_TRUE(Screen<StartPanel>().IsOpened());
  EXPECT_TRUE(Screen<CoinsPanel>().IsOpened());
  EXPECT_TRUE(Screen<LevelProgressPanel>().IsOpened());
  EXPECT_TRUE(Screen<Hypercasual::Core::InputPanel>().IsOpened());
  EXPECT_TRUE(Screen<Hypercasual::Core::ScorePanel>().IsOpened());
  EXPECT_TRUE(Screen<PlayingPanel>().IsClosed());
  EXPECT_TRUE(Screen<WinPanel>().IsClosed());
  EXPECT_TRUE(Screen<LosePanel>().IsClosed());
  EXPECT_TRUE(Screen<SettingsPanel>().IsClosed());
  // CoinsText is dereferenced on the next line, so a missing reference has to end the test here.
  ASSERT_TRUE(Screen<CoinsPanel>().CoinsText);
  EXPECT_EQ(Screen<CoinsPanel>().CoinsText.Get()->Text(), "0");
}

TEST_F(ScreensPrefabTest, TheProgressBarShowsTheChosenLookWithTenIndicators) {
  // The stage field is the expected active state of the stage slider; the fill slider must have
  // the opposite one.
  struct Case {
    ProgressSliderType look;
    bool stage;
  };
  for (const Case& c :
       {Case{ProgressSliderType::Stage, true}, Case{ProgressSliderType::Fill, false}}) {
    SCOPED_TRACE(c.stage);
    Fresh();
    AddSystems();
    BuildScreens({.progressSlider = c.look});
    const auto& panel = Screen<LevelProgressPanel>();
    // Both sliders exist under either look. The choice shows only in which object is active: Stage
    // gives true and false, Fill gives false and true.
    ASSERT_TRUE(panel.stageProgressSlider && panel.fillProgressSlider);
    EXPECT_EQ(panel.stageProgressSlider.Get()->Object().ActiveSelf(), c.stage);
    EXPECT_EQ(panel.fillProgressSlider.Get()->Object().ActiveSelf(), !c.stage);
    EXPECT_EQ(panel.stageProgressSlider.Get()->Indicators().size(), 10u);
    EXPECT_EQ(panel.previousLevelButtonDEBUG.Get(), nullptr);
  }
}

// Every fixed text of the screens is in the tables and fits its place, in every shipped language.
TEST_F(ScreensPrefabTest, EveryFixedTextIsTranslatedAndFitsItsLabel) {
  for (const char* language : {"English", "French", "German", "Spanish", "Portuguese", "Italian",
                               "Russian", "Turkish", "Japanese", "Korean", "ChineseSimplified"}) {
    SCOPED_TRACE(language);
    Fresh();
    GetScene().SetLanguage(language);
    AddSystems();
    BuildScreens();
    const auto setters = GetScene().FindAll<LocalizationTextSetterBehaviour>(true);
    // With no setters found, the loop below would pass without looking at a single label.
    ASSERT_FALSE(setters.empty());
    for (const LocalizationTextSetterBehaviour* setter : setters) {
      const auto* label = setter->Object().GetComponent<engine::TextLabel>();
      ASSERT_NE(label, nullptr);
      EXPECT_FALSE(label->Text().empty()) << setter->TextField();
      const glm::vec2 room = setter->Object().GetComponent<engine::RectTransform>()->Size();
      const glm::vec2 used = label->TextSize();
      // Half a unit of slack absorbs rounding in the measured size: in a box 100 wide, text of
      // 100.4 passes and 100.6 fails.
      EXPECT_LE(used.x, room.x + 0.5f) << setter->TextField() << ": " << label->Text();
      EXPECT_LE(used.y, room.y + 0.5f) << setter->TextField() << ": " << label->Text();
    }
  }
}

}  // namespace
