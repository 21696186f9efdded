/*
 * Checks the panel that shows a level's progress through one of two sliders, picked by its look.
 * Each test builds a panel with both sliders under it, then drives the shared level manager or the
 * panel itself and reads the fills back. The manager has to exist before a panel is made, since
 * the panel takes its progress and level from it.
 */
#include <gtest/gtest.h>

#include "core/LevelManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiImage.h"
#include "screens/FillProgressSlider.h"
#include "screens/LevelProgressPanel.h"
#include "screens/StageProgressSlider.h"
#include "ui/PanelFixture.h"
#include "ui/PanelManager.h"

namespace {

using Hypercasual::Core::FillProgressSlider;
using Hypercasual::Core::LevelProgressPanel;
using Hypercasual::Core::ProgressSliderType;
using Hypercasual::Core::StageProgressSlider;

class LevelProgressPanelTest : public panels_testing::PanelFixture {
 protected:
  LevelProgressPanelTest() {
    Create("Managers").AddComponent<LevelManager>();
    AddManager();
    Step();
  }

  LevelProgressPanel& Make(ProgressSliderType type) {
    auto& object = Create("Level Progress", &CanvasObject());
    // The object stays inactive until both sliders and the look are set, so the panel does not
    // wake up half wired. Activating it is therefore the last step.
    object.SetActive(false);
    object.AddComponent<engine::RectTransform>().Stretch();
    auto& panel = object.AddComponent<LevelProgressPanel>();
    panel.progressSliderType = type;
    panel.PanelProperties().OpenOnStart = true;
    auto& stageObject = Create("Stage", &object);
    auto& stage = stageObject.AddComponent<StageProgressSlider>();
    stage.indicatorsContainer =
        Create("Indicators", &stageObject).AddComponent<engine::RectTransform>();
    stage.indicatorTemplate = engine::Template(
        "Indicator", [](engine::SceneObject& root) { root.AddComponent<engine::UiImage>(); });
    stage.Initialize();
    panel.stageProgressSlider = stage;
    auto& fillObject = Create("Fill", &object);
    auto& fill = fillObject.AddComponent<FillProgressSlider>();
    fill.slider = Create("Bar", &fillObject).AddComponent<engine::Slider>();
    panel.fillProgressSlider = fill;
    object.SetActive(true);
    return panel;
  }
};

TEST_F(LevelProgressPanelTest, FillGoesToTheSliderOfTheLookAndFollowsTheTracker) {
  struct Case {
    ProgressSliderType type;
    bool stageShown;
    bool fillShown;
  };
  for (const Case& c : {Case{ProgressSliderType::Stage, true, false},
                        Case{ProgressSliderType::Fill, false, true}}) {
    // Both cases run in one scene, and nothing here removes the first panel before the second is
    // built.
    SCOPED_TRACE(static_cast<int>(c.type));
    LevelProgressPanel& panel = Make(c.type);
    auto& stage = *panel.stageProgressSlider.Get();
    auto& fill = *panel.fillProgressSlider.Get();
    EXPECT_EQ(stage.Object().ActiveSelf(), c.stageShown);
    EXPECT_EQ(fill.Object().ActiveSelf(), c.fillShown);
    // The hidden slider is compared with its own earlier fill, not with zero, so the test assumes
    // nothing about where it starts.
    const float stageBefore = stage.Fill();
    const float fillBefore = fill.Fill();

    // The progress goes to the level manager, not to the panel, so a pass means the panel follows
    // the manager by itself.
    LevelManager::Instance()->SetProgress(0.4f);

    EXPECT_FLOAT_EQ(panel.Fill(), 0.4f);
    EXPECT_FLOAT_EQ(stage.Fill(), c.stageShown ? 0.4f : stageBefore);
    EXPECT_FLOAT_EQ(fill.Fill(), c.fillShown ? 0.4f : fillBefore);
  }
}

TEST_F(LevelProgressPanelTest, AnUnknownLookReadsZeroAndTakesNoFill) {
  // 7 is neither Stage nor Fill, so no slider belongs to this look.
  LevelProgressPanel& panel = Make(static_cast<ProgressSliderType>(7));
  auto& stage = *panel.stageProgressSlider.Get();
  auto& fill = *panel.fillProgressSlider.Get();
  const float stageBefore = stage.Fill();
  const float fillBefore = fill.Fill();
  // Both ways in are tried, a direct SetFill and the manager's progress; neither may reach a
  // slider.
  panel.SetFill(0.2f);
  LevelManager::Instance()->SetProgress(0.6f);
  EXPECT_FLOAT_EQ(panel.Fill(), 0.0f);
  EXPECT_FLOAT_EQ(stage.Fill(), stageBefore);
  EXPECT_FLOAT_EQ(fill.Fill(), fillBefore);
}

TEST_F(LevelProgressPanelTest, TheLevelStepButtonsWorkOnlyInDevelopmentBuilds) {
  LevelProgressPanel& panel = Make(ProgressSliderType::Stage);
  LevelManager& level = *LevelManager::Instance();
  // Without the development switch the step is ignored and the level stays 1. With it, two steps
  // give 3 and one back gives 2.
  panel.NextLevel();
  EXPECT_EQ(level.Level(), 1);
  panel.SetDevelopmentBuild(true);
  panel.NextLevel();
  panel.NextLevel();
  EXPECT_EQ(level.Level(), 3);
  EXPECT_TRUE(level.IsNotPlaying());
  panel.PreviousLevel();
  EXPECT_EQ(level.Level(), 2);
}

}  // namespace
