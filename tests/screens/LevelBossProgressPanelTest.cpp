/*
 * Tests the boss progress panel alone, assembled by hand from five circles and a slider. The
 * constructor puts the level manager and the cohort switch in the scene first; Make then builds
 * the panel on the canvas, activates it and runs one frame. The tests change level, progress or
 * cohort and read back labels, colours, slider value and panel state. Levels are shown in groups
 * of five, so level 7 appears among 6 to 10.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/LevelManager.h"
#include "experiments/ABSettings.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiImage.h"
#include "screens/LevelBossProgressPanel.h"
#include "ui/PanelFixture.h"
#include "ui/PanelManager.h"

namespace {

using Hypercasual::Core::LevelBossProgressPanel;

const engine::Color kActive = engine::Color::FromBytes(255, 146, 38);
const engine::Color kIdle = engine::Color::FromBytes(225, 229, 238);

class LevelBossProgressPanelTest : public panels_testing::PanelFixture {
 protected:
  // The managers get a frame of their own before a panel exists, so that their instances are there
  // when it starts. The boss cohort is on from the beginning because the panel stays closed
  // outside it.
  LevelBossProgressPanelTest() {
    auto& managers = Create("Managers");
    managers.AddComponent<LevelManager>();
    managers.AddComponent<ABSettings>().BossLevel = true;
    AddManager();
    Step();
  }

  static LevelManager& Manager() { return *LevelManager::Instance(); }

  // Five circles, each an image with its number label, over a slider.
  LevelBossProgressPanel& Make() {
    auto& object = Create("Level Boss Progress", &CanvasObject());
    // Kept inactive while it is put together, so that the panel does not start before its slider,
    // images and colours are set.
    object.SetActive(false);
    object.AddComponent<engine::RectTransform>().Stretch();
    auto& panel = object.AddComponent<LevelBossProgressPanel>();
    panel.PanelProperties().OpenOnStart = true;
    panel.active = kActive;
    panel.idle = kIdle;
    panel.progressSlider = Create("Track", &object).AddComponent<engine::Slider>();
    for (int i = 0; i < 5; ++i) {
      auto& circle = Create("Level " + std::to_string(i + 1), &object);
      panel.images.emplace_back(circle.AddComponent<engine::UiImage>());
      // The labels are recorded by the fixture only. The panel is given the images and has to find
      // each number beneath its circle.
      labels.emplace_back(Create("Number", &circle).AddComponent<engine::TextLabel>());
    }
    object.SetActive(true);
    Step();
    return panel;
  }

  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const auto& label : labels)
      texts.push_back(label.Get()->Text());
    return texts;
  }

  std::vector<engine::Ref<engine::TextLabel>> labels;
};

TEST_F(LevelBossProgressPanelTest, LabelsColoursAndSliderShowTheLevelsGroup) {
  struct Case {
    int level;
    std::vector<std::string> texts;
    int lit;  // the first `lit` images are active, the rest idle
  };
  LevelBossProgressPanel& panel = Make();
  // Level 7 is second in its group, so two circles are lit; level 5 ends the first group and
  // lights all five; level 11 starts a new group with one.
  for (const Case& c :
       {Case{7, {"6", "7", "8", "9", "10"}, 2}, Case{1, {"1", "2", "3", "4", "5"}, 1},
        Case{5, {"1", "2", "3", "4", "5"}, 5}, Case{11, {"11", "12", "13", "14", "15"}, 1}}) {
    SCOPED_TRACE(c.level);
    Manager().SetLevel(c.level);
    EXPECT_EQ(panel.Step(), 5);
    EXPECT_EQ(Texts(), c.texts);
    for (int a = 0; a < 5; ++a) {
      const engine::Color& colour = panel.images[static_cast<std::size_t>(a)].Get()->GetColor();
      EXPECT_EQ(colour, a < c.lit ? kActive : kIdle) << "image " << a;
    }
    const int r = (c.level - 1) % 5;
    for (const float progress : {0.0f, 0.5f}) {
      Manager().SetProgress(progress);
      // Each level passed in the group counts 2 and the current progress up to 1, out of 7. Level
      // 7 at half progress gives (0.5 + 2) / 7, about 0.36; level 5 gives 8 / 7, which is capped
      // at 1.
      EXPECT_FLOAT_EQ(panel.progressSlider.Get()->Value(),
                      std::min((progress + 2.0f * static_cast<float>(r)) / 7.0f, 1.0f));
    }
  }
}

TEST_F(LevelBossProgressPanelTest, OpensOnlyInTheBossCohortAndSaysWhenItIsOpen) {
  // Capturing starts before Make, because the panel opens by itself once it is active.
  engine::ScopedLogCapture log;
  LevelBossProgressPanel& panel = Make();
  ASSERT_TRUE(StepUntil(panel, Nuboworks::Panels::PanelState::Opened));
  EXPECT_TRUE(log.Contains("Level Boss Progress OnOpenEnd"));
  ABSettings::Instance()->BossLevel = false;
  // Changing the switch does nothing until Refresh reads it. Closing is expected at once, with no
  // frame in between, while opening is given frames to finish.
  panel.Refresh();
  EXPECT_TRUE(panel.IsClosed());
  ABSettings::Instance()->BossLevel = true;
  panel.Refresh();
  EXPECT_TRUE(StepUntil(panel, Nuboworks::Panels::PanelState::Opened));
}

TEST_F(LevelBossProgressPanelTest, NextAndPreviousStepTheLevelOnlyInDevelopmentBuilds) {
  LevelBossProgressPanel& panel = Make();
  // Without the development flag the call leaves the level at 1. After it is set, two steps lead
  // to 3, still in the first group, so the first label stays "1". Stepping must not start a level
  // either.
  panel.Next();
  EXPECT_EQ(Manager().Level(), 1);
  panel.SetDevelopmentBuild(true);
  panel.Next();
  panel.Next();
  EXPECT_EQ(Manager().Level(), 3);
  EXPECT_EQ(Texts().front(), "1");
  panel.Previous();
  EXPECT_EQ(Manager().Level(), 2);
  EXPECT_TRUE(Manager().IsNotPlaying());
}

}  // namespace
