/*
 * Runs the game's own scene once for every pair of cohort switches and checks which level provider
 * the generation manager holds before and after the first completion. The switches are written
 * straight into ABSettings after the first frame, so a single cohort name serves all four cases.
 * ShorterLevels supplies the providers to compare with.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/GameScene.h"
#include "core/LevelManager.h"
#include "experiments/ABSettings.h"
#include "generation/LevelGenerationManager.h"
#include "generation/ShorterLevels.h"
#include "platform/storage/SettingsStore.h"
#include "support/TempDir.h"

namespace {

enum class Expected { Control, CupsOnPole, Boss };

struct SwitchCase {
  bool cupsOnPole;  // the cohort's switches
  bool boss;
  Expected provider;
};

// The game's level pipeline plays the control list until a level is completed; from then on the
// provider of the cohort's lists, boss levels first.
TEST(LevelFlowTest, TheCohortPicksTheLevelListFromTheFirstCompletion) {
  const SwitchCase cases[] = {
      {false, false, Expected::Control},
      {true, false, Expected::CupsOnPole},
      {false, true, Expected::Boss},
      {true, true, Expected::Boss},
  };
  for (const SwitchCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "cups on pole " << c.cupsOnPole << ", boss " << c.boss);
    // A new directory for each case keeps saved settings from leaking into the next. It is
    // declared before the scene, so it is removed only after the scene has closed.
    testing_support::TempDir dir;
    engine::SceneConfig config;
    config.settings = engine::SettingsStore::Open(dir.Path() / "settings.db");
    config.seed = 5;
    engine::Scene scene(std::move(config));
    BuildGameScene(scene, {dir.Path(), "Control_V2_4"});
    scene.Frame(1.0 / 60);
    ABSettings::Instance()->CupsOnPole = c.cupsOnPole;
    ABSettings::Instance()->BossLevel = c.boss;

    LevelGenerationManager* manager = LevelGenerationManager::Instance();
    ASSERT_NE(manager, nullptr);
    const auto* shorter = manager->Object().GetComponent<ShorterLevels>();
    ASSERT_NE(shorter, nullptr);
    // If a list shared the control provider, the comparison after completion would pass without
    // any switch having happened.
    ASSERT_NE(shorter->CupsOnPoleProvider(), shorter->ControlProvider());
    ASSERT_NE(shorter->BossProvider(), shorter->ControlProvider());
    EXPECT_EQ(manager->Provider(), shorter->ControlProvider());

    // Completed without a win or a loss: completion alone is enough to change the provider.
    LevelManager::Instance()->CompleteLevel();
    scene.Frame(1.0 / 60);
    const Hypercasual::Core::LevelProvider* expected =
        c.provider == Expected::Control      ? shorter->ControlProvider()
        : c.provider == Expected::CupsOnPole ? shorter->CupsOnPoleProvider()
                                             : shorter->BossProvider();
    EXPECT_EQ(manager->Provider(), expected);
    // The cups-on-pole cohort plays a list of its own.
    if (c.provider == Expected::CupsOnPole) {
      // Stops an empty list here, before front() is called on it.
      ASSERT_FALSE(expected->Levels().empty());
      EXPECT_NE(expected->Levels().front().Name(),
                shorter->ControlProvider()->Levels().front().Name());
    }
  }
}

}  // namespace
