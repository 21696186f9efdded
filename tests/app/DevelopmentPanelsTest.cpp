/*
 * Drives the testers' panels of a development build by touch and checks what their buttons change
 * in the rest of the game. Each test calls Start to build the scene, then Click to inject touches
 * at a control's place on screen, and reads the result from the managers, the switches and the
 * settings store. Those managers are reached through static Instance and GetPanel calls, so a test
 * that builds more than one scene resets the old one first. Time advances only through Run and the
 * frame inside Click.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/GameScene.h"
#include "content/DevelopmentPanelsPrefab.h"
#include "core/LevelInfo.h"
#include "core/LevelManager.h"
#include "experiments/ABSettings.h"
#include "experiments/ABTestsManager.h"
#include "gameplay/Level.h"
#include "gameplay/ScoreManager.h"
#include "platform/input/Input.h"
#include "platform/render/NullRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/sdk/PublisherSdk.h"
#include "platform/storage/SettingsStore.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "screens/ABTestsPanel.h"
#include "screens/CohortButtonBehaviour.h"
#include "screens/CohortSelectionPanel.h"
#include "screens/DebugConsolePanel.h"
#include "screens/FrameRatePanel.h"
#include "support/TempDir.h"
#include "ui/HiddenPanelTrigger.h"
#include "ui/PanelManager.h"

namespace {

using Nuboworks::Panels::PanelManager;

constexpr double kFrame = 1.0 / 60;

// The whole game as a phone build holds it, with touch input and a screen, on a fresh data folder.
class DevelopmentPanelsTest : public ::testing::Test {
 protected:
  void Start(bool development, const std::string& cohort = "Control") {
    engine::SceneConfig config;
    config.language = "English";
    config.settings = engine::SettingsStore::Open(dir.Path() / "settings.db");
    config.seed = 5;
    scene = std::make_unique<engine::Scene>(std::move(config));
    scene->AddSystem<engine::Input>().SetDpi(100.0f);
    scene->AddSystem<engine::NullRenderer>(*scene);
    BuildGameScene(*scene, {.dataDir = dir.Path(), .cohort = cohort, .development = development});
    // Half a second for the scene to start, so that a prompt raised on the way is already open
    // when the next lines look for it.
    Run(0.5);
    // The consent prompt would take the touches.
    if (auto* sdk = engine::PublisherSdk::Of(*scene); sdk && sdk->PrivacyPromptOpen())
      sdk->AcceptPrivacyPrompt();
    Run(0.2);
  }

  void Run(double seconds) {
    // Advances in whole frames, so any positive time, however short, steps the scene at least
    // once.
    for (double t = 0; t < seconds; t += kFrame)
      scene->Frame(kFrame);
  }

  engine::SceneObject& Find(std::string_view name) {
    // The true includes inactive objects, so a control inside a closed panel is found as well.
    engine::SceneObject* object = scene->Find(name, true);
    EXPECT_NE(object, nullptr) << name;
    return *object;
  }

  // A tap on the middle of the control, then time for the panels to move.
  void Click(engine::SceneObject& control) {
    const engine::UiRect bounds = control.GetComponent<engine::RectTransform>()->ScreenBounds();
    const glm::vec2 at = (bounds.min + bounds.max) * 0.5f;
    auto* input = engine::Input::Of(*scene);
    input->InjectPress(at);
    // The press gets a frame of its own before the release; injected together, both would land in
    // the same frame.
    scene->Frame(kFrame);
    input->InjectRelease(at);
    Run(1.0);
  }

  // The cohort button the selection panel made for `cohort`.
  engine::SceneObject& CohortButton(const std::string& cohort) {
    for (auto* button : scene->FindAll<CohortButtonBehaviour>()) {
      // A list made again may still hold the old buttons until they are destroyed; a tap must go
      // to one that stays.
      if (button->cohort == cohort && !button->Object().PendingDestroy()) return button->Object();
    }
    ADD_FAILURE() << "no button for " << cohort;
    return Find(content::DevelopmentPanelsPrefab::kRootName);
  }

  // Values come in the order of Switches(), so two snapshots can be compared position by position.
  static std::vector<bool> SwitchValues() {
    std::vector<bool> values;
    for (const auto& s : ABSettings::Switches())
      values.push_back(ABSettings::Instance()->*s.field);
    return values;
  }

  // Declared before the scene so that it is destroyed after it: the scene's settings database lies
  // in this folder.
  testing_support::TempDir dir;
  std::unique_ptr<engine::Scene> scene;
};

TEST_F(DevelopmentPanelsTest, TheTestersPanelsExistOnlyInADevelopmentBuild) {
  for (const bool development : {false, true}) {
    SCOPED_TRACE(development ? "development" : "release");
    Start(development);
    EXPECT_EQ(PanelManager::GetPanel<ABTestsPanel>() != nullptr, development);
    EXPECT_EQ(PanelManager::GetPanel<CohortSelectionPanel>() != nullptr, development);
    EXPECT_EQ(PanelManager::GetPanel<FrameRatePanel>() != nullptr, development);
    EXPECT_EQ(PanelManager::GetPanel<DebugConsolePanel>() != nullptr, development);
    // Not even hidden or switched off.
    EXPECT_EQ(scene->FindAll<Nuboworks::Panels::HiddenPanelTrigger>(true).size(),
              development ? 2u : 0u);
    EXPECT_EQ(scene->Find(content::DevelopmentPanelsPrefab::kRootName, true) != nullptr,
              development);
    // Start makes the new scene before its assignment drops the old one, so without this reset two
    // games would be alive at once.
    scene.reset();
  }
}

TEST_F(DevelopmentPanelsTest, TheResetLeavesNoStoredProgressAndPlaysLevelOneAtOnce) {
  Start(true);
  LevelManager& levels = *LevelManager::Instance();
  levels.GoToLevelImmediate(4);
  levels.CompleteLevel();
  Run(0.5);
  engine::SettingsStore& store = scene->Settings();
  // Each key below gets a stored value first, so its absence after the reset proves a removal.
  ScoreManager::Instance()->SetBestScore(900);
  store.SetInt("Coins", 250);
  store.SetInt("BallProgress", 60);
  store.SetInt("SelectedBall", 2);
  store.SetString("NoAdsTimeKey", "5249299200000000000");
  ASSERT_EQ(levels.Level(), 4);

  Click(Find(content::DevelopmentPanelsPrefab::kCohortButtonName));
  ASSERT_TRUE(PanelManager::GetPanel<ABTestsPanel>()->IsOpened());
  Click(Find("Reset Game"));

  for (const char* key : {"BestScore", "Coins", "BallProgress", "SelectedBall", "NoAdsTimeKey"})
    EXPECT_FALSE(store.HasKey(key)) << key;
  EXPECT_EQ(store.GetInt("Level", 1), 1) << "level 1 is what a fresh install stores, if anything";
  EXPECT_EQ(levels.Level(), 1);
  EXPECT_EQ(ScoreManager::Instance()->BestScore(), 0) << "no best score shown from before";
  EXPECT_TRUE(levels.IsPlaying()) << "the level restarts: play resumes at once";
  // Only level 1 is left in the world: level 4's objects were cleared with the reset.
  const auto built = scene->FindAll<Level>();
  // The size check must stop the test, since front() on an empty vector is undefined.
  ASSERT_EQ(built.size(), 1u);
  EXPECT_EQ(LevelInfo::LevelOf(built.front()->Object()), 1);
}

TEST_F(DevelopmentPanelsTest, PickingTheCurrentCohortReappliesItsExperimentsOnce) {
  for (const bool playing : {false, true}) {
    SCOPED_TRACE(playing ? "during a level" : "with the level waiting");
    // The control cohort turns switches off that start on: a re-apply must turn them off again.
    Start(true, "Control_V1_5");
    LevelManager& levels = *LevelManager::Instance();
    if (playing) {
      levels.StartLevel();
      Run(0.2);
    }
    ABTestsManager& cohorts = *ABTestsManager::Instance();
    const std::vector<bool> before = SwitchValues();
    // Guards the premise that the cohort is in force before the tap; otherwise equal snapshots
    // would prove nothing about switching off.
    ASSERT_FALSE(ABSettings::Instance()->UseFastFS);
    int starts = 0;
    int changes = 0;
    int ends = 0;
    int completes = 0;
    // Counted separately because a re-apply that ran twice would leave the same switch values and
    // go unseen in the snapshot.
    engine::ScopedConnection a = cohorts.CohortChangeStart.Subscribe([&] { ++starts; });
    engine::ScopedConnection b = cohorts.CohortChange.Subscribe([&] { ++changes; });
    engine::ScopedConnection c = cohorts.CohortChangeEnd.Subscribe([&] { ++ends; });
    engine::ScopedConnection d =
        levels.OnLevelComplete.Subscribe([&](const LevelEvent&) { ++completes; });

    Click(Find(content::DevelopmentPanelsPrefab::kCohortButtonName));
    Click(Find("Change Cohort"));
    auto& selection = *PanelManager::GetPanel<CohortSelectionPanel>();
    ASSERT_TRUE(selection.IsOpened());
    EXPECT_EQ(scene->FindAll<CohortButtonBehaviour>().size(), cohorts.Cohorts.size());
    Click(CohortButton("Control_V1_5"));

    EXPECT_EQ(starts, 1);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(SwitchValues(), before);
    EXPECT_TRUE(selection.IsClosed());
    // A level being played restarts; a waiting one is made again and waits.
    EXPECT_EQ(completes, 1);
    // The completion count is the same in both rounds; only IsPlaying tells a restarted level from
    // one that waits.
    EXPECT_EQ(levels.IsPlaying(), playing);
    EXPECT_EQ(levels.Level(), 1);
    // Dropped by hand because these locals would otherwise outlive the managers they subscribed
    // to, which go with the scene.
    a = {};
    b = {};
    c = {};
    d = {};
    scene.reset();
  }
}

TEST_F(DevelopmentPanelsTest, AnotherCohortTakesEffectAtOnceAndThePanelShowsIt) {
  Start(true, "Control");
  Click(Find(content::DevelopmentPanelsPrefab::kCohortButtonName));
  auto& panel = *PanelManager::GetPanel<ABTestsPanel>();
  EXPECT_EQ(panel.CohortText.Get()->Text(), "Control");
  Click(Find("Change Cohort"));
  Click(CohortButton("TwoLanes"));

  EXPECT_EQ(engine::PublisherSdk::Of(*scene)->GetPlayerCohort(), "TwoLanes");
  EXPECT_TRUE(ABSettings::Instance()->UseTwoLanes);
  EXPECT_EQ(panel.CohortText.Get()->Text(), "TwoLanes") << "the open panel follows the change";
  // Opened again, the list is made afresh rather than added to.
  Click(Find("Change Cohort"));
  // Counts inactive buttons too, so leftovers of the first opening cannot hide: an appended list
  // would hold twice the number of cohorts.
  EXPECT_EQ(scene->FindAll<CohortButtonBehaviour>(true).size(),
            ABTestsManager::Instance()->Cohorts.size());
}

}  // namespace
